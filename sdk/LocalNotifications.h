#pragma once
#include <string>

#include "sdk/ILocalNotifications.h"
#include "sdk/NotificationSchedule.h"

namespace sdk {

// Notifications on the desktop: nothing shows; the schedule is kept in "notifications.json" in the data
// folder. Ids count up across runs.
class LocalNotifications final : public ILocalNotifications {
 public:
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification) override;
  void CancelAll() override;
  std::vector<LocalNotification> Scheduled() const override;
  std::vector<NotificationChannel> Channels() const;

  static constexpr const char* FileName = "notifications.json";

 private:
  void Load() const;
  void Save() const;
  mutable bool loaded_ = false;
  mutable NotificationSchedule schedule_;
  // The schedule as the file holds it (compact JSON): an unchanged schedule is not written again.
  mutable std::string saved_;
};

}  // namespace sdk
