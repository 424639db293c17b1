#pragma once
#include "sdk/ILocalNotifications.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

// An in-memory notification service.
class ScriptedNotifications final : public ILocalNotifications, public ScriptedBackend {
 public:
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification) override;
  void CancelAll() override;
  std::vector<LocalNotification> Scheduled() const override { return scheduled_; }
  const std::vector<NotificationChannel>& channels() const { return channels_; }

 private:
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;
  int nextId_ = 1;
};

}  // namespace sdk::testing
