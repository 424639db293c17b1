#pragma once
#include <string>
#include <vector>

#include "engine/system/DateTime.h"

namespace sdk {

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;  // Android scale: none 0, low 2, default 3, high 4
  bool bypassDnd = false, badge = false, lights = false, vibration = false;
  int lockScreenVisibility = 0;
  bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
  std::string title, text;
  engine::DateTime fireTime;  // a local date-time
  std::string intentData, channelId;
};

// The device's notification service.
class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns the notification's id.
  virtual int Schedule(const LocalNotification& notification) = 0;
  virtual void CancelAll() = 0;
  virtual std::vector<LocalNotification> Scheduled() const = 0;
};

}  // namespace sdk
