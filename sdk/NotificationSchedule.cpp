/*
 * Keeps channels and scheduled notifications in memory and numbers the latter from one counter,
 * which starts at 1 or wherever Restore puts it.
 */
#include "sdk/NotificationSchedule.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace sdk {

void NotificationSchedule::RegisterChannel(const NotificationChannel& channel) {
  auto it =
      std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (it != channels_.end())
    *it = channel;
  else
    channels_.push_back(channel);
}

namespace {
constexpr int MaxId = std::numeric_limits<int>::max();
}  // namespace

int NotificationSchedule::Schedule(const LocalNotification& notification) {
  // A kept file can claim any id; the count stops at the largest rather than wrap round.
  int id = nextId_;
  if (nextId_ < MaxId) ++nextId_;
  entries_.push_back({id, notification});
  return id;
}

std::vector<LocalNotification> NotificationSchedule::Scheduled() const {
  std::vector<LocalNotification> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.notification);
  return out;
}

void NotificationSchedule::Restore(int nextId, std::vector<NotificationChannel> channels,
                                   std::vector<Entry> entries) {
  channels_ = std::move(channels);
  entries_ = std::move(entries);
  // Raises a zero or negative count to 1; the loop then lifts it past each kept id. With nextId 0
  // and ids 4 and 7 it goes 1, 5, 8. The largest int is kept as it is, because adding 1 would
  // overflow.
  nextId_ = std::max(1, nextId);
  for (const auto& e : entries_)
    if (e.id >= nextId_) nextId_ = e.id == MaxId ? MaxId : e.id + 1;
}

}  // namespace sdk
