#pragma once
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// The attribution client: named events with text values.
class IAttribution {
 public:
  virtual ~IAttribution() = default;
  virtual void Init(const std::string& devKey, const std::string& appId) = 0;
  virtual void Start() = 0;
  virtual void LogEvent(const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& values) = 0;
  // An event without a value map, which the service keeps apart from one with an empty map.
  virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace sdk
