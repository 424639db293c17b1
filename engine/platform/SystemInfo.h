#pragma once
#include <string>

namespace engine {

struct SystemInfo {
  static std::string deviceModel();      // "Desktop" unless the harness sets one
  static std::string operatingSystem();  // name and version of the OS
};

namespace detail {
void SetDeviceModel(std::string model);
}  // namespace detail

}  // namespace engine
