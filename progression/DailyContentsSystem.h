#pragma once

// The daily reset at 09:00 of the game clock.
class DailyContentsSystem {
 public:
  virtual ~DailyContentsSystem() = default;

  bool isInit = false;

  // Starts the daily-reset checks of the one-second tick.
  virtual void Init() { isInit = true; }
  // Once initialised, the daily check of every second.
  virtual void UpdateOneSecouds();
  // When the game clock has reached the stored reset time, the next one becomes 09:00 of today (of
  // tomorrow past 08:59) and the day's content is reset.
  virtual void CheckDailyRefresh();
};
