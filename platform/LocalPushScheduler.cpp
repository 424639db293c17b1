/*
 * Turns the LocalPush table into device reminders at a pause. ScheduleAll asks SecondsUntil for
 * each row's delay, drops rows without a usable one, looks up both texts and passes the result to
 * LocalNotification. Nothing here cancels earlier reminders, so calling it twice without a cancel
 * in between schedules the rows twice.
 */
#include "platform/LocalPushScheduler.h"

#include <string>

#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "data/player/TimeSystem.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/LocalPush.h"
#include "data/tables/Localize.h"
#include "data/tables/LocalizeExtention.h"
#include "platform/LocalNotification.h"

namespace Kestovar {

namespace {

// Negative once the moment has passed: with 90 seconds to go it gives 90, five seconds late it
// gives -5, which ScheduleAll then drops.
double SecondsFromNowUntil(engine::DateTime when) {
  return (when - TimeSystem::GetCurTime()).TotalSeconds();
}

// The row's text, or none (with an error naming the key) when the key has no text: a reminder reading
// "empty!!" and a key would reach the player's lock screen.
std::optional<std::string> Text(const Localize* texts, const std::string& key, int idx) {
  if (!texts || !texts->GetData(key)) {
    KvLog::LogError("LocalPush " + std::to_string(idx) + ": no text for \"" + key + "\"; no reminder");
    return std::nullopt;
  }
  return LocalizeExtention::GetString(*texts, key);
}

}  // namespace

std::optional<double> LocalPushScheduler::SecondsUntil(int idx) {
  using Open = ProjectUtility::ContentsOpenType;
  StageData* stage = Kestovar::PlayerContext::Stage();
  switch (idx) {
    case 1:
      return ProjectUtility::GetHighRecoveryTime();
    case 2:
      // This value is already a length of time and not a moment, so the game clock is not
      // subtracted.
      return Kestovar::PlayerContext::Define("offline_max_time");
    case 4:
      if (!stage || !ProjectUtility::IsContentsOpen(Open::ShopHeroGacha)) return std::nullopt;
      return SecondsFromNowUntil(engine::DateTime(stage->normalFreeGachaTime, engine::DateTimeKind::Local));
    case 5:
      if (!stage || !ProjectUtility::IsContentsOpen(Open::ShopHeroGacha)) return std::nullopt;
      return SecondsFromNowUntil(engine::DateTime(stage->specialFreeGachaTime, engine::DateTimeKind::Local));
    case 7: {
      IUserDataMode* mode = Kestovar::PlayerContext::Mode();
      if (!mode || !ProjectUtility::IsContentsOpen(Open::EraOpenTuto)) return std::nullopt;
      return SecondsFromNowUntil(mode->dailyResetTime());
    }
    default:
      return std::nullopt;
  }
}

int LocalPushScheduler::ScheduleAll() {
  auto rows = Kestovar::PlayerContext::Table<LocalPush>();
  if (!rows) return 0;
  auto texts = Kestovar::PlayerContext::Table<Localize>();
  int scheduled = 0;
  for (const auto& row : rows->DataList()) {
    if (!row) continue;
    const auto seconds = SecondsUntil(row->idx());
    // Written as a negated comparison so that a NaN is dropped too. A delay of 0.5 is skipped,
    // while exactly 1 is scheduled.
    if (!seconds || !(*seconds >= 1)) continue;
    // Both texts are looked up before either is tested, so a row lacking both logs both keys.
    const auto title = Text(texts.get(), row->title(), row->idx());
    const auto desc = Text(texts.get(), row->desc(), row->idx());
    if (!title || !desc) continue;
    LocalNotification::CallNotification(0, *seconds, *title, *desc);
    ++scheduled;
  }
  return scheduled;
}

}  // namespace Kestovar
