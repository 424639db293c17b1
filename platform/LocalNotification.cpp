/*
 * Hands the game's reminders to the device's notification client. Init registers the one channel,
 * CallNotification schedules against it by id, and AllClearNotification cancels what is scheduled.
 * The kept channel object is not read when a reminder is built, so the two are tied only by
 * ChannelId.
 */
#include "platform/LocalNotification.h"

#include "engine/core/Engine.h"
#include "engine/system/DateTime.h"
#include "sdk/ILocalNotifications.h"
#include "sdk/Services.h"

std::shared_ptr<sdk::NotificationChannel> LocalNotification::notificationChannel;

namespace {
// Runs during static initialisation, so the hook is in place before the game starts; an engine
// reset then drops the channel and the next run begins with none.
const bool staticsReset = [] {
  engine::Engine::OnReset([] { LocalNotification::notificationChannel.reset(); });
  return true;
}();
}  // namespace

void LocalNotification::Init() {
  auto channel = std::make_shared<sdk::NotificationChannel>();
  channel->id = ChannelId;
  channel->name = ChannelId;
  channel->description = ChannelId;
  channel->importance = 3;
  channel->bypassDnd = false;
  channel->badge = false;
  channel->lights = false;
  channel->vibration = false;
  channel->lockScreenVisibility = LockScreenPrivate;
  sdk::Services::Notifications().RegisterChannel(*channel);
  notificationChannel = std::move(channel);
}

void LocalNotification::CallNotification(int, double seconds, const std::string& title,
                                         const std::string& context) {
  sdk::LocalNotification notification;
  notification.title = title;
  notification.text = context;
  // The device fires it by its own clock, whatever the game clock says.
  notification.fireTime = engine::DateTime::Now().AddSeconds(seconds);
  notification.intentData = IntentData;
  notification.channelId = ChannelId;
  sdk::Services::Notifications().Schedule(notification);
}

void LocalNotification::AllClearNotification() {
  sdk::Services::Notifications().CancelAll();
}
