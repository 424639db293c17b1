#pragma once
#include "engine/system/Dictionary.h"
#include "sdk/IRemoteConfig.h"
#include "sdk/RemoteConfigValues.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

// Remote configuration with the service's values set by the test (as texts, read as the local client
// reads them) and scripted fetch results.
class ScriptedRemoteConfig final : public IRemoteConfig, public ScriptedBackend {
 public:
  void CheckDependencies(std::function<void(int status)> done) override;
  void SetDefaults(const std::vector<std::pair<std::string, int64_t>>& defaults) override;
  void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) override;
  void Activate(std::function<void(bool changed)> done) override;
  std::vector<std::string> Keys() const override;
  std::optional<RemoteValue> GetValue(const std::string& key) const override;
  FetchStatus LastFetchStatus() const override { return last_; }

  Script<int> dependencyStatus{0};
  Script<FetchStatus> fetches{FetchStatus::Success};
  // What the service holds; a successful fetch takes it.
  void SetRemoteValues(const std::vector<std::pair<std::string, std::string>>& values);

 private:
  RemoteConfigValues::Values remote_;
  RemoteConfigValues values_;
  FetchStatus last_ = FetchStatus::Pending;
};

}  // namespace sdk::testing
