#include "sdk/testing/ScriptedNotifications.h"

namespace sdk::testing {

void ScriptedNotifications::RegisterChannel(const NotificationChannel& channel) {
  Record("RegisterChannel", {channel.id});
  channels_.push_back(channel);
}

int ScriptedNotifications::Schedule(const LocalNotification& n) {
  Record("Schedule", {n.title, n.text, std::to_string(n.fireTime.Ticks()), n.intentData, n.channelId});
  scheduled_.push_back(n);
  return nextId_++;
}

void ScriptedNotifications::CancelAll() {
  Record("CancelAll");
  scheduled_.clear();
}

}  // namespace sdk::testing
