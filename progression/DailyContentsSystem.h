#pragma once

// The new game day at 09:00 of the game clock: the daily quests, the daily shop, the attendance day
// and the daily dungeon start over.
class DailyContentsSystem {
 public:
  virtual ~DailyContentsSystem() = default;

  bool isInit = false;

  // Starts the daily-reset checks of the one-second tick.
  virtual void Init() { isInit = true; }
  // Once initialised, the daily check of every second.
  virtual void UpdateOneSecouds();
  // When the game clock has reached the stored reset time, the next one becomes 09:00 of today (of
  // tomorrow from 09:00 on) and the day's contents are reset.
  virtual void CheckDailyRefresh();
};
