/*
 * Times an offer that takes turns between waiting and showing, and keeps the unit maximum in step
 * with the era. One clock, deltaTime, measures both phases and returns to zero at each change made
 * by Update, with IsFlyAdsOn telling which phase runs. Init must come first, since Update counts
 * nothing until it has set isEnable; CreateFlyAds skips the wait.
 */
#include "heroes_shop/FlyADSystem.h"

#include <cmath>
#include <memory>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/FlyAdsData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/Era.h"
#include "engine/time/Time.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

using Kestovar::PlayerContext;

namespace {

// The offer may show: a farmer hired, the content open and no tutorial running.
bool MayShow() {
  auto* stage = PlayerContext::Stage();
  if (!stage || !stage->FarmState || stage->FarmState->NextOrder <= 1) return false;
  if (!ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::AdsFly)) return false;
  auto* root = GameRoot::Instance();
  return root && !root->IsTutorialActive("");
}

}  // namespace

void FlyADSystem::Init() {
  // Cleared first, so a repeated Init does not leave two subscriptions to the same property.
  disposables.Clear();
  if (auto* mode = PlayerContext::Mode()) {
    if (const auto& data = mode->FlyAdsData()) {
      data->CurIdxProperty.Subscribe([this](int idx) { OnChangeAdsFlyIdx(idx); }).AddTo(disposables);
    } else {
      OnChangeAdsFlyIdx(0);
    }
  }
  auto* stage = PlayerContext::Stage();
  if (stage && stage->EraState)
    stage->EraState->CurrentEraProperty.Subscribe([this](int era) { OnChangeEra(era); }).AddTo(disposables);
  // A percentage turned into a share: 50 becomes 0.5.
  adfly_apear_condition = static_cast<float>(PlayerContext::Define("adfly_apear_condition")) * 0.01f;
  isEnable = true;
}

// The index itself is not used; a change only makes the tuning be read again.
void FlyADSystem::OnChangeAdsFlyIdx(int) {
  adfly_showup_time = PlayerContext::Define("showup_time");
  flying_time = PlayerContext::Define("flying_time");
  reward_gold_value = PlayerContext::Define("reward_gold_value");
}

void FlyADSystem::OnChangeEra(int era) {
  auto* stage = PlayerContext::Stage();
  auto table = PlayerContext::Table<Kestovar::Era>();
  auto row = table ? table->GetData(era) : nullptr;
  // An era without a row keeps the previous maximum.
  if (stage && row) stage->MAX_UNIT = row->unit_max();
}

bool FlyADSystem::CanCount() const {
  if (!isEnable || !MayShow()) return false;
  auto* root = GameRoot::Instance();
  auto* village = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
  return village && village->curInGameStage;
}

void FlyADSystem::Update() {
  // The clock is paused here, not reset, so a wait or a showing goes on later from where it
  // stopped.
  if (!CanCount()) return;
  deltaTime += engine::Time::deltaTime();
  if (IsFlyAdsOn.Value()) {
    // Rounded up, so with a flying_time of 10 and 9.2 seconds gone it shows 1, and 0 appears only
    // once the time is up.
    RemainTime = static_cast<int>(std::ceil(static_cast<float>(flying_time) - deltaTime));
    if (deltaTime >= static_cast<float>(flying_time)) {
      deltaTime = 0;
      IsFlyAdsOn.Value(false);
    }
  } else if (deltaTime >= static_cast<float>(adfly_showup_time)) {
    deltaTime = 0;
    RemainTime = flying_time;
    IsFlyAdsOn.Value(true);
  }
}

void FlyADSystem::CreateFlyAds() {
  if (!MayShow()) return;
  // An offer already showing starts its full time again.
  deltaTime = 0;
  RemainTime = flying_time;
  IsFlyAdsOn.Value(true);
}

void FlyADSystem::CreateStageFlyAds() {
  auto* stage = PlayerContext::Stage();
  if (!stage) return;
  // With a share of 0.5 and a maximum of 20, nine units bring the offer and ten do not.
  if (adfly_apear_condition * static_cast<float>(stage->MAX_UNIT) >
      static_cast<float>(stage->UnitList.Count()))
    CreateFlyAds();
}

void FlyADSystem::CloseFlyAds() {
  // The time counted so far is kept; ResetCoolTime is what starts the count from zero.
  IsFlyAdsOn.Value(false);
}

void FlyADSystem::ResetCoolTime() {
  deltaTime = 0;
}
