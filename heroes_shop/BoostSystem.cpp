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
  booster_increment_time = PlayerContext::Define("booster_increment_time");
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
  RemainFarmBoostTime.Value(seconds);
  IsFarmBoost.Value(seconds > 0);
}

void BoostSystem::AddEndTime() {
  auto* mode = PlayerContext::Mode();
  if (!mode || !mode->BoostData()) return;
  // The tuning is read again: an activation before Init (a tutorial step) still adds the right time.
  if (booster_increment_time <= 0) booster_increment_time = PlayerContext::Define("booster_increment_time");
  if (booster_max_limit_time <= 0) booster_max_limit_time = PlayerContext::Define("booster_max_limit_time");
  engine::DateTime& end = mode->BoostData()->moneyBoostEndTime;
  const engine::DateTime now = TimeSystem::GetCurTime();
  const double left = (end - now).TotalSeconds();
  if (left <= 0)
    end = now.AddSeconds(booster_increment_time);
  else if (left + booster_increment_time > booster_max_limit_time)
    end = now.AddSeconds(booster_max_limit_time);
  else
    end = end.AddSeconds(booster_increment_time);
  UpdateOneSeconds();
  PlayerContext::RequestSave();
}

bool BoostSystem::IsFarmBoostOn() const {
  if (IsFarmBoost.Value()) return true;
  auto* root = GameRoot::Instance();
  return root && root->ShopSystem().IsAdsFree.Value();
}
