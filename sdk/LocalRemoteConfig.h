#pragma once

#include "engine/system/Dictionary.h"
#include "sdk/Answer.h"
#include "sdk/IRemoteConfig.h"
#include "sdk/RemoteConfigValues.h"

namespace sdk {

// Remote configuration on the desktop: the fetched values come from an optional "remote_config.json"
// in the data folder, a flat object of names to integers or texts.
class LocalRemoteConfig final : public IRemoteConfig {
 public:
  void CheckDependencies(std::function<void(int status)> done) override;
  void SetDefaults(const std::vector<std::pair<std::string, int64_t>>& defaults) override;
  void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) override;
  void Activate(std::function<void(bool changed)> done) override;
  std::vector<std::string> Keys() const override;
  std::optional<RemoteValue> GetValue(const std::string& key) const override;
  FetchStatus LastFetchStatus() const override;

  static constexpr const char* FileName = "remote_config.json";
  // The value a fetched text stands for: its integer when the whole text is one, else 0.
  static RemoteValue FromText(std::string text);

 private:
  using Values = RemoteConfigValues::Values;
  RemoteConfigValues values_;
  FetchStatus last_ = FetchStatus::Pending;
  Answer answer_;
};

}  // namespace sdk
