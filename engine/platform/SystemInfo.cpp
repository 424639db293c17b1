/*
 * Reports a replaceable device model and the system name read from uname.
 */
#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>

namespace engine {

namespace {
std::string& Model() {
  static std::string m = "Desktop";
  return m;
}
}  // namespace

std::string SystemInfo::deviceModel() { return Model(); }

std::string SystemInfo::operatingSystem() {
  utsname u{};
  // A fixed name stands in when uname fails.
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

namespace detail {
// An empty model restores the default.
void SetDeviceModel(std::string model) { Model() = model.empty() ? "Desktop" : std::move(model); }
}  // namespace detail

}  // namespace engine
