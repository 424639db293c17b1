/*
 * Wraps an in-memory schedule, which sets the rules for ids and channels, with a JSON file that
 * carries it from run to run. Each public call loads the file first, and the calls that change
 * something then apply the change and save. Loading happens once per object and also from the
 * const readers, which is why the state is mutable.
 */
#include "sdk/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Debug.h"
#include "sdk/LocalFile.h"

namespace sdk {

namespace {
using Json = nlohmann::ordered_json;

// Reads one field and gives the fallback when it is absent or of another type, where a bare get
// would throw on a mismatch. The bool case must come first, because bool also counts as an
// integral type.
template <class T>
T Get(const Json& j, const char* key, T fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->template get<bool>() : fallback;
  } else if constexpr (std::is_integral_v<T>) {
    return it->is_number_integer() ? it->template get<T>() : fallback;
  } else {
    return it->is_string() ? it->template get<T>() : fallback;
  }
}
}  // namespace

void LocalNotifications::Load() const {
  if (loaded_) return;
  // Set before the read, so a missing file is looked for only once and a later call cannot
  // overwrite changes made in memory.
  loaded_ = true;
  auto j = LocalFile::ReadJson(FileName);
  if (!j) return;
  std::vector<NotificationChannel> channels;
  std::vector<NotificationSchedule::Entry> scheduled;
  if (auto c = j->find("channels"); c != j->end() && c->is_array())
    for (const Json& e : *c) {
      if (!e.is_object()) continue;
      NotificationChannel ch;
      ch.id = Get<std::string>(e, "id", {});
      ch.name = Get<std::string>(e, "name", {});
      ch.description = Get<std::string>(e, "description", {});
      ch.importance = Get<int>(e, "importance", 3);
      ch.bypassDnd = Get<bool>(e, "bypassDnd", false);
      ch.badge = Get<bool>(e, "badge", false);
      ch.lights = Get<bool>(e, "lights", false);
      ch.vibration = Get<bool>(e, "vibration", false);
      ch.lockScreenVisibility = Get<int>(e, "lockScreenVisibility", 0);
      channels.push_back(std::move(ch));
    }
  if (auto s = j->find("scheduled"); s != j->end() && s->is_array())
    for (const Json& e : *s) {
      if (!e.is_object()) continue;
      LocalNotification n;
      n.title = Get<std::string>(e, "title", {});
      n.text = Get<std::string>(e, "text", {});
      // The file holds only the tick count, so the kind is supplied here.
      n.fireTime = engine::DateTime(Get<int64_t>(e, "fireTime", 0), engine::DateTimeKind::Local);
      n.intentData = Get<std::string>(e, "intentData", {});
      n.channelId = Get<std::string>(e, "channelId", {});
      scheduled.push_back({Get<int>(e, "id", 0), std::move(n)});
    }
  schedule_.Restore(Get<int>(*j, "nextId", 1), std::move(channels), std::move(scheduled));
  // This is the text of the file as read, not of the restored schedule. If entries were skipped or
  // fields filled in by fallbacks, the next Save sees a difference and rewrites the file. Invalid
  // UTF-8 is replaced, since dump would otherwise throw.
  saved_ = j->dump(-1, ' ', false, Json::error_handler_t::replace);
}

void LocalNotifications::Save() const {
  // The keys are written in a fixed order, and ordered_json keeps the order it reads, so equal
  // schedules give equal texts for the comparison below.
  Json channels = Json::array();
  for (const auto& c : schedule_.Channels())
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"description", c.description},
                        {"importance", c.importance},
                        {"bypassDnd", c.bypassDnd},
                        {"badge", c.badge},
                        {"lights", c.lights},
                        {"vibration", c.vibration},
                        {"lockScreenVisibility", c.lockScreenVisibility}});
  Json scheduled = Json::array();
  for (const auto& [id, n] : schedule_.Entries())
    scheduled.push_back({{"id", id},
                         {"title", n.title},
                         {"text", n.text},
                         {"fireTime", n.fireTime.Ticks()},
                         {"intentData", n.intentData},
                         {"channelId", n.channelId}});
  const Json file = {{"nextId", schedule_.NextId()}, {"channels", channels}, {"scheduled", scheduled}};
  // Every start registers the same channel: a schedule the file already holds is not written again.
  std::string text = file.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text == saved_) return;
  // The remembered text moves on only after a successful write. After a failure the next Save
  // still sees a difference and tries again.
  if (LocalFile::WriteJson(FileName, file)) saved_ = std::move(text);
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  Load();
  schedule_.RegisterChannel(channel);
  Save();
}

int LocalNotifications::Schedule(const LocalNotification& notification) {
  Load();
  // The id must be drawn after Load, or the count would start at 1 again instead of going on from
  // the kept ids.
  int id = schedule_.Schedule(notification);
  Save();
  return id;
}

void LocalNotifications::CancelAll() {
  Load();
  // Only the entries go: the channels and the next id stay, so a cancelled notification's id is
  // not handed out again.
  schedule_.CancelAll();
  Save();
}

std::vector<LocalNotification> LocalNotifications::Scheduled() const {
  Load();
  return schedule_.Scheduled();
}

std::vector<NotificationChannel> LocalNotifications::Channels() const {
  Load();
  return schedule_.Channels();
}

}  // namespace sdk
