#pragma once
#include <functional>
#include <string>

namespace sdk {

// Push messaging: the game only registers its handlers.
class IPush {
 public:
  virtual ~IPush() = default;
  virtual void SetHandlers(std::function<void(const std::string& token)> onToken,
                           std::function<void(const std::string& data)> onMessage) = 0;
};

}  // namespace sdk
