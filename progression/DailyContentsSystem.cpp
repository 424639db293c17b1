/*
 * Acts on the once-a-second tick after Init: when the game clock reaches the stored reset time, it
 * moves that time forward, restarts the day's contents and saves the player data last.
 */
#include "progression/DailyContentsSystem.h"

#include "core/GameRoot.h"
#include "data/player/AttendanceData.h"
#include "data/player/DungeonData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "progression/GameNotificationSystem.h"

void DailyContentsSystem::UpdateOneSecouds() {
  if (isInit) CheckDailyRefresh();
}

void DailyContentsSystem::CheckDailyRefresh() {
  auto* mode = Kestovar::PlayerContext::Mode();
  if (!mode) return;
  const engine::DateTime now = TimeSystem::GetCurTime();
  // Reaching the stored time exactly already counts. At 08:30 the new reset time is 09:00 the same
  // day, at 09:00 sharp it is 09:00 tomorrow, so this test turns the following ticks away.
  if (now < mode->dailyResetTime()) return;
  // Always the next 09:00 after now, so a check performs one reset however long the game was away.
  mode->dailyResetTime(now.Date().AddDays(now.Hour() >= 9 ? 1 : 0).AddHours(9));

  if (auto quests = mode->QuestData()) quests->ResetDailyQuest();
  auto* root = GameRoot::Instance();
  if (auto* shop = root ? root->Find<ShopSystem>() : nullptr) shop->ResetDailyProduct();
  if (auto attendance = mode->AttendanceData()) attendance->AddAttendDay();
  if (auto dungeon = mode->DungeonData()) dungeon->Reset();
  // Comes after AddAttendDay, so the dot is worked out from the new day's attendance.
  if (auto* dots = root ? root->Find<GameNotificationSystem>() : nullptr)
    dots->UpdateNotification(GameNotificationSystem::NotificationCategory::AttendanceGet);
  if (auto* user = Kestovar::PlayerContext::UserData()) user->Save(false);
}
