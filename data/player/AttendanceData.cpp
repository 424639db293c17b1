/*
 * Counts attendance days through a cycle and records the rewards collected in it. AddAttendDay
 * bounds the saved counters, counts on, and starts a new cycle once the day passes the table's
 * last one. CheckAttCount makes the same test without counting. While lastDay is -1 the cycle's
 * length is unknown and the day simply keeps rising.
 */
#include "data/player/AttendanceData.h"

#include <algorithm>

#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerSignals.h"
#include "data/player/SavedNumbers.h"
#include "data/tables/DailyAttendance.h"
#include "engine/platform/Debug.h"

using Kestovar::PlayerContext;

namespace {

void NotifyAttendance() {
  Kestovar::PlayerSignals::RedDotChanged.Invoke(NotificationCategory::AttendanceGet);
}

bool Holds(const std::vector<int>& list, int day) {
  return std::find(list.begin(), list.end(), day) != list.end();
}

}  // namespace

void AttendanceData::FillLastDay() {
  if (lastDay != -1) return;
  auto table = PlayerContext::Table<Kestovar::DailyAttendance>();
  if (!table || table->DataList().empty() || !table->DataList().back()) {
    engine::Debug::LogWarning(
        "AttendanceData: no DailyAttendance rows; the cycle length is unknown and no cycle ends");
    // lastDay stays -1, so the next call looks at the table again.
    return;
  }
  lastDay = table->DataList().back()->day();
}

void AttendanceData::BoundDay() {
  FillLastDay();
  // A day past the cycle's last one starts a new cycle (the callers' repair); here only the
  // counters' ends are kept, so that one more day or cycle is always a number.
  attCount = Kestovar::SavedNumbers::Bound("AttendanceData", "day of the cycle", attCount, 0,
                                           Kestovar::SavedNumbers::kMaxInt - 1);
  rotationCount = Kestovar::SavedNumbers::Bound("AttendanceData", "cycles", rotationCount, 0,
                                                Kestovar::SavedNumbers::kMaxInt - 1);
}

void AttendanceData::AddAttendDay() {
  BoundDay();
  ++attCount;
  // With a last day of 7, day 6 becomes 7 and stays, while day 7 becomes 8 and starts the new
  // cycle at day 1.
  if (lastDay != -1 && attCount > lastDay) ResetAttend();
  NotifyAttendance();
}

void AttendanceData::CheckAttCount() {
  if (attCount <= 0) {
    // A counter at 0 or below becomes day 1 without a new cycle: the reward lists and
    // rotationCount stay as they are.
    attCount = 1;
    return;
  }
  BoundDay();
  if (lastDay != -1 && attCount > lastDay) ResetAttend();
}

void AttendanceData::ResetAttend() {
  attCount = 1;
  attRewardDayList.clear();
  attRewardWeekList.clear();
  // ResetAttend can be called without BoundDay, so it guards against overflow itself.
  if (rotationCount < Kestovar::SavedNumbers::kMaxInt) ++rotationCount;
  PlayerContext::RequestSave();
}

bool AttendanceData::IsRewarded(int day, bool isDay) const {
  return Holds(isDay ? attRewardDayList : attRewardWeekList, day);
}

void AttendanceData::SetRewarded(int day, bool isDay) {
  auto& list = isDay ? attRewardDayList : attRewardWeekList;
  // A repeat returns before the event and the notification, so a reward is reported once per
  // cycle.
  if (Holds(list, day)) return;
  list.push_back(day);
  PlayerContext::SendEvent(isDay ? "m_attendance" : "m_attendance_bonus",
                           {KvParameter("stage", PlayerContext::LastPlayMainStageNum()),
                            KvParameter("count", rotationCount), KvParameter("idx", day)});
  NotifyAttendance();
}
