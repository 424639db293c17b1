#include "progression/DailyContentsSystem.h"

#include "core/GameRoot.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "engine/system/TimeSpan.h"
#include "heroes_shop/ShopSystem.h"

void DailyContentsSystem::UpdateOneSecouds() {
  if (isInit) CheckDailyRefresh();
}

void DailyContentsSystem::CheckDailyRefresh() {
  auto* mode = Kestovar::PlayerContext::Mode();
  if (!mode) return;
  const engine::DateTime now = TimeSystem::GetCurTime();
  if (now < mode->dailyResetTime()) return;
  engine::DateTime next(now.Year(), now.Month(), now.Day(), 9, 0, 0);
  if (now.Hour() > 8) next = next + engine::TimeSpan::FromDays(1);
  mode->dailyResetTime(next);
  // The daily quests, attendance day and dungeon reset come with their own screens.
  if (auto* root = GameRoot::Instance()) root->ShopSystem().ResetDailyProduct();
  if (auto* user = Kestovar::PlayerContext::UserData()) user->Save(false);
}
