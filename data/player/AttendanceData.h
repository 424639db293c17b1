#pragma once
#include <vector>

#include "data/player/IClientData.h"

// The attendance cycle.
class AttendanceData : public IClientData {
 public:
  // The current day of the cycle (1 = first day).
  int attCount = 0;
  // How many cycles have been started anew.
  int rotationCount = 0;
  // Days whose reward was collected in this cycle.
  std::vector<int> attRewardDayList;
  // Milestone rewards collected in this cycle.
  std::vector<int> attRewardWeekList;
  // The day of the last DailyAttendance row, filled on first use.
  int lastDay = -1;

  // One more day of attendance; past the last day a new cycle starts.
  void AddAttendDay();
  // Repairs the day counter when the attendance popup opens.
  void CheckAttCount();
  // Starts a new cycle at day 1.
  void ResetAttend();
  // Whether day is in the day list (isDay) or the milestone list.
  bool IsRewarded(int day, bool isDay) const;
  // Records a collected reward; a reward already collected is left alone.
  void SetRewarded(int day, bool isDay);

 private:
  void FillLastDay();
  // The day and cycle counters as read from the save, brought inside the cycle before they count on.
  void BoundDay();
};
