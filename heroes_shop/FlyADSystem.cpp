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

void FlyADSystem::Init() {
  disposables.Clear();
  auto* stage = PlayerContext::Stage();
  if (stage && stage->EraState) {
    std::weak_ptr<StageData> weakStage;
    if (auto* mode = PlayerContext::Mode()) weakStage = mode->StageData();
    stage->EraState->CurrentEraProperty
        .Subscribe([weakStage](int era) {
          auto stage = weakStage.lock();
          auto table = PlayerContext::Table<Kestovar::Era>();
          auto row = table ? table->GetData(era) : nullptr;
          if (stage && row) stage->MAX_UNIT = row->unit_max();
        })
        .AddTo(disposables);
  }
  reward_gold_value = PlayerContext::Define("reward_gold_value");
  if (auto* mode = PlayerContext::Mode()) {
    if (const auto& data = mode->FlyAdsData()) {
      data->CurIdxProperty
          .Subscribe([this](int) { reward_gold_value = PlayerContext::Define("reward_gold_value"); })
          .AddTo(disposables);
    }
  }
  adfly_apear_condition = PlayerContext::Define("adfly_apear_condition") * 0.01f;
  showup_time = PlayerContext::Define("showup_time");
  flying_time = PlayerContext::Define("flying_time");
  isEnable = true;
}

bool FlyADSystem::CanCount() const {
  if (!isEnable) return false;
  auto* stage = PlayerContext::Stage();
  if (!stage || !stage->FarmState || stage->FarmState->NextOrder - 1 < 1) return false;
  if (!ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::AdsFly)) return false;
  auto* root = GameRoot::Instance();
  if (!root || root->IsTutorialActive("")) return false;
  auto* village = root->InGameSystem().GetInGame<InGameTycoon>();
  return village && village->curInGameStage;
}

void FlyADSystem::Update() {
  if (!CanCount()) return;
  deltaTime += engine::Time::deltaTime();
  if (flyingPhase_) {
    if (deltaTime < static_cast<float>(flying_time)) return;
    flyingPhase_ = false;
    deltaTime = 0;
    IsFlyAdsOn.Value(false);
  } else {
    if (deltaTime < static_cast<float>(showup_time)) return;
    flyingPhase_ = true;
    deltaTime = 0;
    IsFlyAdsOn.Value(true);
  }
}

void FlyADSystem::CloseFlyAds() {
  IsFlyAdsOn.Value(false);
}

void FlyADSystem::ResetCoolTime() {
  flyingPhase_ = false;
  deltaTime = 0;
}

int FlyADSystem::RemainTime() const {
  if (!flyingPhase_) return 0;
  const float left = static_cast<float>(flying_time) - deltaTime;
  return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}
