#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

using EventParamValue = std::variant<int64_t, double, std::string>;
using EventParam = std::pair<std::string, EventParamValue>;

// The analytics platform. Parameters keep their order and their type.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void CheckAndFixDependencies(std::function<void(int status /*0 = available*/)> done) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<EventParam>& params) = 0;
};

}  // namespace sdk
