#include "platform/LocalNotification.h"

#include "sdk/ILocalNotifications.h"
#include "sdk/Services.h"

void LocalNotification::AllClearNotification() { sdk::Services::Notifications().CancelAll(); }
