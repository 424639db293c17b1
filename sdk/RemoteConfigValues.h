#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Dictionary.h"
#include "sdk/IRemoteConfig.h"

namespace sdk {

// The values behind a remote-configuration client: the in-app defaults, the last fetched set waiting
// for activation, and the active set. Shared by the local and the scripted backends.
class RemoteConfigValues {
 public:
  using Values = engine::Dictionary<std::string, RemoteValue>;

  void SetDefaults(const std::vector<std::pair<std::string, int64_t>>& defaults);
  // A successful fetch: kept until the next activation.
  void Fetched(Values values);
  // Makes the fetched set active; true when that changed the active values.
  bool Activate();
  // Defaults first, then the active names without a default.
  std::vector<std::string> Keys() const;
  // The active value, else the default, else nothing.
  std::optional<RemoteValue> GetValue(const std::string& key) const;

 private:
  engine::Dictionary<std::string, int64_t> defaults_;
  Values fetched_, active_;
  bool hasFetched_ = false;
};

}  // namespace sdk
