/*
 * Pairs the call record with a NotificationSchedule: the three changing calls go through both,
 * while Scheduled() and channels() read the schedule alone and leave no record.
 */
#pragma once
#include "sdk/ILocalNotifications.h"
#include "sdk/NotificationSchedule.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

// An in-memory notification service.
class ScriptedNotifications final : public ILocalNotifications, public ScriptedBackend {
 public:
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification) override;
  void CancelAll() override;
  std::vector<LocalNotification> Scheduled() const override { return schedule_.Scheduled(); }
  // Hands out a reference, where Scheduled() returns a vector by value.
  const std::vector<NotificationChannel>& channels() const { return schedule_.Channels(); }

 private:
  NotificationSchedule schedule_;
};

}  // namespace sdk::testing
