#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

enum class FetchStatus { Success, Failure, Throttled, Pending };

struct RemoteValue {
  int64_t longValue = 0;  // 0 when the text is not an integer
  std::string stringValue;
  bool fromRemote = false;  // false: the default given with SetDefaults
  bool operator==(const RemoteValue&) const = default;
};

// Remote configuration: defaults, a fetch, then an activation that makes the fetched values current.
class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  virtual void CheckDependencies(std::function<void(int status /*0 = available*/)> done) = 0;
  virtual void SetDefaults(const std::vector<std::pair<std::string, int64_t>>& defaults) = 0;
  virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) = 0;
  virtual void Activate(std::function<void(bool changed)> done) = 0;
  // The default keys, then the fetched keys that are not defaults.
  virtual std::vector<std::string> Keys() const = 0;
  virtual std::optional<RemoteValue> GetValue(const std::string& key) const = 0;
  virtual FetchStatus LastFetchStatus() const = 0;
};

}  // namespace sdk
