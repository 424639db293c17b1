/*
 * Serves configuration values from a local JSON file in the steps of a remote client. Fetch reads
 * the file into a waiting set, Activate puts that set into use, and the readers see it only from
 * then on. The file is read anew at each fetch, so edits made during a run can be picked up.
 */
#include "sdk/LocalRemoteConfig.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"

namespace sdk {

// The whole text must be a number that fits 64 bits: "12" sets the integer, while "12a" and "1.5"
// stop early and leave it alone.
RemoteValue LocalRemoteConfig::FromText(std::string text) {
  RemoteValue v;
  int64_t n = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (ec == std::errc() && ptr == end && !text.empty()) v.longValue = n;
  // Moved only after parsing, since ptr and end point into the text.
  v.stringValue = std::move(text);
  v.fromRemote = true;
  return v;
}

void LocalRemoteConfig::CheckDependencies(std::function<void(int)> done) {
  if (done) answer_.Later([done = std::move(done)] { done(0); });
}

void LocalRemoteConfig::SetDefaults(const std::vector<std::pair<std::string, int64_t>>& defaults) {
  values_.SetDefaults(defaults);
}

void LocalRemoteConfig::Fetch(double, std::function<void(FetchStatus)> done) {
  last_ = FetchStatus::Pending;
  answer_.Later([this, done = std::move(done)] {
    Values values;
    FetchStatus status = FetchStatus::Success;
    // A missing file is a success with no values, so activating it drops the values fetched
    // before.
    if (auto bytes = engine::Files::ReadAllBytes(FileName)) {
      auto j = nlohmann::ordered_json::parse(bytes->begin(), bytes->end(), nullptr, false);
      if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogWarning(std::string("LocalRemoteConfig: ") + FileName +
                                  " is not a JSON object; fetch failed");
        status = FetchStatus::Failure;
      } else {
        // Numbers go through their JSON text, so 5 and "5" give the same value.
        for (auto it = j.begin(); it != j.end(); ++it) {
          if (it->is_string())
            values[it.key()] = FromText(it->get<std::string>());
          else if (it->is_number())
            values[it.key()] = FromText(it->dump());
          else
            engine::Debug::LogWarning("LocalRemoteConfig: \"" + it.key() +
                                      "\" is neither a number nor a text; ignored");
        }
      }
    }
    // A failed fetch leaves an earlier set that still waits for activation untouched.
    if (status == FetchStatus::Success) values_.Fetched(std::move(values));
    // Set before the callback, which may ask for LastFetchStatus.
    last_ = status;
    if (done) done(status);
  });
}

void LocalRemoteConfig::Activate(std::function<void(bool)> done) {
  answer_.Later([this, done = std::move(done)] {
    bool changed = values_.Activate();
    if (done) done(changed);
  });
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
  return values_.Keys();
}

std::optional<RemoteValue> LocalRemoteConfig::GetValue(const std::string& key) const {
  return values_.GetValue(key);
}

FetchStatus LocalRemoteConfig::LastFetchStatus() const {
  return last_;
}

}  // namespace sdk
