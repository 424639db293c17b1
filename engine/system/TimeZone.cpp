/*
 * Finds the local offset from UTC at an instant: a scripted offset wins, otherwise the C library
 * is asked, and a failed lookup gives zero.
 */
#include "engine/system/TimeZone.h"

#include <ctime>

#include "engine/system/DateTime.h"
#include "engine/system/DeviceClock.h"

namespace engine {

TimeSpan TimeZone::UtcOffsetAt(int64_t utcTicks) {
  if (auto minutes = detail::ScriptedUtcOffsetMinutes()) return TimeSpan(*minutes * TimeSpan::TicksPerMinute);
  const int64_t unixSeconds = (utcTicks - DateTime::UnixEpoch.Ticks()) / TimeSpan::TicksPerSecond;
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return TimeSpan::Zero;
  // tm_gmtoff counts seconds east of UTC; 7200 gives two hours.
  return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

}  // namespace engine
