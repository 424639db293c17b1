#pragma once

// The device's local notifications.
class LocalNotification {
 public:
  // Cancels every scheduled notification.
  static void AllClearNotification();
};
