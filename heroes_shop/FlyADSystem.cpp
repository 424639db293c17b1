#include "heroes_shop/FlyADSystem.h"

#include <memory>

#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/Era.h"
#include "engine/time/Time.h"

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
  apearCondition = PlayerContext::Define("adfly_apear_condition") * 0.01f;
  enable = true;
}

// Showing the ad comes with the shop screens; until then the phase time only counts.
void FlyADSystem::Update() {
  if (!enable) return;
  deltaTime += engine::Time::deltaTime();
}

void FlyADSystem::CloseFlyAds() {
  IsFlyAdsOn.Value(false);
}

void FlyADSystem::ResetCoolTime() {
  deltaTime = 0;
}
