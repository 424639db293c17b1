#include "sdk/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Debug.h"
#include "sdk/LocalFile.h"

namespace sdk {

namespace {
using Json = nlohmann::ordered_json;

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
  loaded_ = true;
  auto j = LocalFile::ReadJson(FileName);
  if (!j) return;
  nextId_ = std::max(1, Get<int>(*j, "nextId", 1));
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
      channels_.push_back(std::move(ch));
    }
  if (auto s = j->find("scheduled"); s != j->end() && s->is_array())
    for (const Json& e : *s) {
      if (!e.is_object()) continue;
      LocalNotification n;
      n.title = Get<std::string>(e, "title", {});
      n.text = Get<std::string>(e, "text", {});
      n.fireTime = engine::DateTime(Get<int64_t>(e, "fireTime", 0), engine::DateTimeKind::Local);
      n.intentData = Get<std::string>(e, "intentData", {});
      n.channelId = Get<std::string>(e, "channelId", {});
      int id = Get<int>(e, "id", 0);
      scheduled_.push_back({id, std::move(n)});
      nextId_ = std::max(nextId_, id + 1);
    }
}

void LocalNotifications::Save() const {
  Json channels = Json::array();
  for (const auto& c : channels_)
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
  for (const auto& [id, n] : scheduled_)
    scheduled.push_back({{"id", id},
                         {"title", n.title},
                         {"text", n.text},
                         {"fireTime", n.fireTime.Ticks()},
                         {"intentData", n.intentData},
                         {"channelId", n.channelId}});
  LocalFile::WriteJson(FileName, {{"nextId", nextId_}, {"channels", channels}, {"scheduled", scheduled}});
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  Load();
  auto it =
      std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (it != channels_.end())
    *it = channel;
  else
    channels_.push_back(channel);
  Save();
}

int LocalNotifications::Schedule(const LocalNotification& notification) {
  Load();
  int id = nextId_++;
  scheduled_.push_back({id, notification});
  Save();
  return id;
}

void LocalNotifications::CancelAll() {
  Load();
  scheduled_.clear();
  Save();
}

std::vector<LocalNotification> LocalNotifications::Scheduled() const {
  Load();
  std::vector<LocalNotification> out;
  for (const auto& e : scheduled_) out.push_back(e.notification);
  return out;
}

std::vector<NotificationChannel> LocalNotifications::Channels() const {
  Load();
  return channels_;
}

}  // namespace sdk
