#include "heroes_shop/BoostSystem.h"

#include "data/player/BoostData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/TimeSystem.h"

using Kestovar::PlayerContext;

void BoostSystem::Init() {
  boosterMaxLimitTime = PlayerContext::Define("booster_max_limit_time");
  boosterIncrementTime = PlayerContext::Define("booster_increment_time");
  auto* mode = PlayerContext::Mode();
  if (mode && mode->BoostData() && mode->BoostData()->moneyBoostEndTime.Ticks() == 0)
    mode->BoostData()->moneyBoostEndTime = TimeSystem::GetCurTime().AddTicks(-10);
  UpdateOneSeconds();
}

void BoostSystem::UpdateOneSeconds() {
  auto* mode = PlayerContext::Mode();
  if (!mode || !mode->BoostData()) return;
  const double left = (mode->BoostData()->moneyBoostEndTime - TimeSystem::GetCurTime()).TotalSeconds();
  const int seconds = left > 0 ? static_cast<int>(left) : 0;
  moneyBoostRemainSec.Value(seconds);
  IsFarmBoost.Value(seconds > 0);
}
