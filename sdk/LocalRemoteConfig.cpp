#include "sdk/LocalRemoteConfig.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"

namespace sdk {

RemoteValue LocalRemoteConfig::FromText(std::string text) {
  RemoteValue v;
  int64_t n = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (ec == std::errc() && ptr == end && !text.empty()) v.longValue = n;
  v.stringValue = std::move(text);
  v.fromRemote = true;
  return v;
}

void LocalRemoteConfig::CheckDependencies(std::function<void(int)> done) {
  if (done) answer_.Later([done = std::move(done)] { done(0); });
}

void LocalRemoteConfig::SetDefaults(const std::vector<std::pair<std::string, int64_t>>& defaults) {
  defaults_.clear();
  for (const auto& [key, value] : defaults) defaults_[key] = value;
}

void LocalRemoteConfig::Fetch(double, std::function<void(FetchStatus)> done) {
  last_ = FetchStatus::Pending;
  answer_.Later([this, done = std::move(done)] {
    Values values;
    FetchStatus status = FetchStatus::Success;
    if (auto bytes = engine::Files::ReadAllBytes(FileName)) {
      auto j = nlohmann::ordered_json::parse(bytes->begin(), bytes->end(), nullptr, false);
      if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogWarning(std::string("LocalRemoteConfig: ") + FileName +
                                  " is not a JSON object; fetch failed");
        status = FetchStatus::Failure;
      } else {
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
    if (status == FetchStatus::Success) {
      fetched_ = std::move(values);
      hasFetched_ = true;
    }
    last_ = status;
    if (done) done(status);
  });
}

void LocalRemoteConfig::Activate(std::function<void(bool)> done) {
  answer_.Later([this, done = std::move(done)] {
    bool changed = false;
    if (hasFetched_) {
      changed = fetched_ != active_;
      active_ = fetched_;
      hasFetched_ = false;
    }
    if (done) done(changed);
  });
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : defaults_) keys.push_back(key);
  for (const auto& [key, value] : active_)
    if (!defaults_.count(key)) keys.push_back(key);
  return keys;
}

std::optional<RemoteValue> LocalRemoteConfig::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end())
    return RemoteValue{it->second, std::to_string(it->second), false};
  return std::nullopt;
}

FetchStatus LocalRemoteConfig::LastFetchStatus() const {
  return last_;
}

}  // namespace sdk
