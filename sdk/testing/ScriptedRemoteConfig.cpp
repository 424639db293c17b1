#include "sdk/testing/ScriptedRemoteConfig.h"

#include "sdk/LocalRemoteConfig.h"

namespace sdk::testing {

void ScriptedRemoteConfig::CheckDependencies(std::function<void(int)> done) {
  Record("CheckDependencies");
  auto s = dependencyStatus.Next();
  if (s && done) Reply([done = std::move(done), s = *s] { done(s); });
}

void ScriptedRemoteConfig::SetDefaults(const std::vector<std::pair<std::string, int64_t>>& defaults) {
  Record("SetDefaults", {std::to_string(defaults.size())});
  defaults_.clear();
  for (const auto& [k, v] : defaults) defaults_[k] = v;
}

void ScriptedRemoteConfig::SetRemoteValues(const std::vector<std::pair<std::string, std::string>>& values) {
  remote_.clear();
  for (const auto& [k, v] : values) remote_[k] = LocalRemoteConfig::FromText(v);
}

void ScriptedRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) {
  Record("Fetch", {std::to_string(cacheExpirationSeconds)});
  last_ = FetchStatus::Pending;
  auto s = fetches.Next();
  if (!s) return;
  Reply([this, s = *s, done = std::move(done)] {
    if (s == FetchStatus::Success) {
      fetched_ = remote_;
      hasFetched_ = true;
    }
    last_ = s;
    if (done) done(s);
  });
}

void ScriptedRemoteConfig::Activate(std::function<void(bool)> done) {
  Record("Activate");
  Reply([this, done = std::move(done)] {
    bool changed = false;
    if (hasFetched_) {
      changed = fetched_ != active_;
      active_ = fetched_;
      hasFetched_ = false;
    }
    if (done) done(changed);
  });
}

std::vector<std::string> ScriptedRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [k, v] : defaults_) keys.push_back(k);
  for (const auto& [k, v] : active_)
    if (!defaults_.count(k)) keys.push_back(k);
  return keys;
}

std::optional<RemoteValue> ScriptedRemoteConfig::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end())
    return RemoteValue{it->second, std::to_string(it->second), false};
  return std::nullopt;
}

}  // namespace sdk::testing
