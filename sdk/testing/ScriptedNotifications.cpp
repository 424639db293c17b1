/*
 * Records each call that changes something, then passes it to schedule_, whose state the header's
 * getters return.
 */
#include "sdk/testing/ScriptedNotifications.h"

namespace sdk::testing {

void ScriptedNotifications::RegisterChannel(const NotificationChannel& channel) {
  Record("RegisterChannel", {channel.id});
  schedule_.RegisterChannel(channel);
}

int ScriptedNotifications::Schedule(const LocalNotification& n) {
  // Recorded before the schedule sees it, with the fire time as ticks in text.
  Record("Schedule", {n.title, n.text, std::to_string(n.fireTime.Ticks()), n.intentData, n.channelId});
  return schedule_.Schedule(n);
}

void ScriptedNotifications::CancelAll() {
  Record("CancelAll");
  schedule_.CancelAll();
}

}  // namespace sdk::testing
