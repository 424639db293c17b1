#pragma once

// Achievements and daily missions. The lists and their screens come with progression; here is what
// start-up and the one-second tick call.
class AchievementSystem {
 public:
  virtual ~AchievementSystem() = default;

  bool isInit = false;

  // Builds the daily and achievement lists and marks the system initialised.
  virtual void Init();
  virtual void UpdateOneSecouds() {}
  // Drops the lists of the records they were built on (a restore replaces the records); Init builds
  // them again.
  virtual void Release() { isInit = false; }
};
