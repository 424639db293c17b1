#include "heroes_shop/BoostSystem.h"

#include "core/GameRoot.h"
#include "data/player/BoostData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/TimeSystem.h"
#include "heroes_shop/ShopSystem.h"

using Kestovar::PlayerContext;

void BoostSystem::Init() {
  booster_max_limit_time = PlayerContext::Define("booster_max_limit_time");
  booster_increment_value = PlayerContext::Define("booster_increment_time");
  auto* mode = PlayerContext::Mode();
  if (mode && mode->BoostData() && mode->BoostData()->moneyBoostEndTime.Ticks() == 0)
    mode->BoostData()->moneyBoostEndTime = TimeSystem::GetCurTime().AddTicks(-10);
  UpdateOneSeconds();
}

void BoostSystem::UpdateOneSeconds() {
  auto* mode = PlayerContext::Mode();
  if (!mode || !mode->BoostData()) return;
  const engine::DateTime now = TimeSystem::GetCurTime();
  const engine::DateTime end = mode->BoostData()->moneyBoostEndTime;
  if (now > end) {
    RemainFarmBoostTime.Value(0);
    IsFarmBoost.Value(false);
    return;
  }
  const int seconds = static_cast<int>((end - now).TotalSeconds());
  RemainFarmBoostTime.Value(seconds);
  // Under a second left the booster still runs: the first tick past the end turns it off.
  if (seconds > 0 && !IsFarmBoost.Value()) IsFarmBoost.Value(true);
}

void BoostSystem::AddEndTime() {
  auto* mode = PlayerContext::Mode();
  if (!mode || !mode->BoostData()) return;
  // The tuning is read again: an activation before Init (a tutorial step) still adds the right time.
  if (booster_increment_value <= 0) booster_increment_value = PlayerContext::Define("booster_increment_time");
  if (booster_max_limit_time <= 0) booster_max_limit_time = PlayerContext::Define("booster_max_limit_time");
  engine::DateTime& end = mode->BoostData()->moneyBoostEndTime;
  const engine::DateTime now = TimeSystem::GetCurTime();
  // Whole seconds, cut toward zero. An end already passed (even by a moment, as Init leaves a new
  // player's) restarts from now, so an activation while off runs for the whole increment.
  const int left = static_cast<int>((end - now).TotalSeconds());
  if (end <= now)
    end = now.AddSeconds(booster_increment_value);
  else if (left + booster_increment_value > booster_max_limit_time)
    end = now.AddSeconds(booster_max_limit_time);
  else
    end = end.AddSeconds(booster_increment_value);
  UpdateOneSeconds();
  PlayerContext::RequestSave();
}

bool BoostSystem::IsFarmBoostOn() const {
  if (IsFarmBoost.Value()) return true;
  auto* root = GameRoot::Instance();
  return root && root->ShopSystem().IsAdsFree.Value();
}
