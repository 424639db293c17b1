#pragma once
#include <vector>

#include "data/player/IClientData.h"

// The attendance cycle.
class AttendanceData : public IClientData {
 public:
  // The current day of the cycle (1 = first day).
  int attCount = 0;
  int rotationCount = 0;
  std::vector<int> attRewardDayList;
  std::vector<int> attRewardWeekList;
  // The day of the last DailyAttendance row, filled on first use.
  int lastDay = -1;
};
