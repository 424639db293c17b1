#pragma once
#include <optional>

namespace Kestovar {

// The reminders a pause leaves on the device, one per LocalPush row whose moment lies ahead: heroes
// healed (1), offline earnings full (2), the normal and the special free draw (4, 5, once the hero
// gacha is open) and the daily reset (7, once the era tutorial is cleared). Nothing is remembered
// between pauses; each pause schedules afresh.
class LocalPushScheduler {
 public:
  // Seconds from the game clock's now until row idx's reminder; none for a row that never gets one or
  // whose content is still closed. The value may be below 1 (nothing to remind of).
  static std::optional<double> SecondsUntil(int idx);
  // Schedules a reminder for every row in table order whose seconds are at least 1 and whose texts
  // exist; returns how many it scheduled.
  static int ScheduleAll();
};

}  // namespace Kestovar
