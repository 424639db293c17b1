/*
 * Plays the fetch-then-activate cycle of a remote configuration. SetRemoteValues fills remote_, a
 * successful Fetch hands that to values_, and Activate passes on the changed flag that values_
 * returns. Keys and GetValue read values_ alone, so remote_ stays out of their reach until it is
 * fetched.
 */
#include "sdk/testing/ScriptedRemoteConfig.h"

#include "sdk/LocalRemoteConfig.h"

namespace sdk::testing {

void ScriptedRemoteConfig::CheckDependencies(std::function<void(int)> done) {
  Record("CheckDependencies");
  auto s = dependencyStatus.Next();
  // s is tested for presence, not value: a status of 0 still gets its reply.
  if (s && done) Reply([done = std::move(done), s = *s] { done(s); });
}

void ScriptedRemoteConfig::SetDefaults(const std::vector<std::pair<std::string, int64_t>>& defaults) {
  Record("SetDefaults", {std::to_string(defaults.size())});
  values_.SetDefaults(defaults);
}

void ScriptedRemoteConfig::SetRemoteValues(const std::vector<std::pair<std::string, std::string>>& values) {
  remote_.clear();
  for (const auto& [k, v] : values) remote_[k] = LocalRemoteConfig::FromText(v);
}

void ScriptedRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) {
  Record("Fetch", {std::to_string(cacheExpirationSeconds)});
  // Set before the script is read, so a fetch with no scripted result stays Pending.
  last_ = FetchStatus::Pending;
  auto s = fetches.Next();
  if (!s) return;
  Reply([this, s = *s, done = std::move(done)] {
    if (s == FetchStatus::Success) values_.Fetched(remote_);
    last_ = s;
    if (done) done(s);
  });
}

void ScriptedRemoteConfig::Activate(std::function<void(bool)> done) {
  Record("Activate");
  Reply([this, done = std::move(done)] {
    bool changed = values_.Activate();
    if (done) done(changed);
  });
}

std::vector<std::string> ScriptedRemoteConfig::Keys() const {
  return values_.Keys();
}

std::optional<RemoteValue> ScriptedRemoteConfig::GetValue(const std::string& key) const {
  return values_.GetValue(key);
}

}  // namespace sdk::testing
