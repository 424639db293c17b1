#pragma once
#include <memory>
#include <string>

namespace sdk {
struct NotificationChannel;
}

// The device's local notifications: the game's one channel, one scheduled reminder, cancel all.
class LocalNotification {
 public:
  static constexpr const char* ChannelId = "Kestovar";
  // The same for every reminder, written exactly so.
  static constexpr const char* IntentData = R"({"title":"Notification 1", "data":"200"})";
  // The lock screen shows that a reminder came but not its text.
  static constexpr int LockScreenPrivate = 0;

  // The channel registered at start-up; none before.
  static std::shared_ptr<sdk::NotificationChannel> notificationChannel;

  // Registers the channel and keeps it.
  static void Init();
  // One reminder `seconds` from now on the device's own clock; pushID is not read.
  static void CallNotification(int pushID, double seconds, const std::string& title,
                               const std::string& context);
  // Cancels every scheduled reminder.
  static void AllClearNotification();
};
