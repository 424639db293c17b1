#pragma once
#include <vector>

#include "sdk/ILocalNotifications.h"

namespace sdk {

// The channels and the scheduled notifications of a notification service, wherever they are kept: a
// channel registered again under its id replaces the old one, and each scheduled notification takes
// the next id. Shared by the local and the scripted backends, so the two keep the same rules.
class NotificationSchedule {
 public:
  struct Entry {
    int id;
    LocalNotification notification;
  };

  void RegisterChannel(const NotificationChannel& channel);
  // Returns the notification's id.
  int Schedule(const LocalNotification& notification);
  void CancelAll() { entries_.clear(); }

  std::vector<LocalNotification> Scheduled() const;
  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  int NextId() const { return nextId_; }

  // Takes what an earlier run kept. The ids go on above every id seen, so none is given twice.
  void Restore(int nextId, std::vector<NotificationChannel> channels, std::vector<Entry> entries);

 private:
  std::vector<NotificationChannel> channels_;
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace sdk
