// The reward steps that show goods in the reward popup and end when it closes.
#include <vector>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tutorial/TutorialEntityWaitCurrenyFly.h"
#include "tutorial/TutorialEntityWaitFlyingGoods.h"
#include "tutorial/TutorialRewardFlow.h"
#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupItemContentReward.h"

using Kestovar::PlayerContext;
using Kestovar::PopupItemContentReward;
using RewardType = Kestovar::Config::RewardType;
using CurrencyID = Kestovar::Config::CurrencyID;

void TutorialEntityWaitCurrenyFly::StartEntity() {
  TutorialEntity::StartEntity();
  std::vector<int> types, idxs;
  std::vector<engine::BigInteger> values;
  const std::pair<CurrencyID, const char*> rows[] = {
      {CurrencyID::Money, "default_gold"}, {CurrencyID::Material, "default_energe"}, {CurrencyID::Cash, "default_gem"}};
  for (const auto& [currency, key] : rows) {
    const int amount = PlayerContext::Define(key);
    if (amount <= 0) continue;
    types.push_back(static_cast<int>(RewardType::Currency));
    idxs.push_back(static_cast<int>(currency));
    values.emplace_back(amount);
  }
  Kestovar::UISystem* ui = Kestovar::TutorialScene::UI();
  if (!ui) {
    StopForMissing("the screen manager");
    return;
  }
  engine::Ref<TutorialEntity> self(this);
  // The popup grants the entries (the reward flag) as its boxes open.
  ui->OpenUI<PopupItemContentReward>(
      [types, idxs, values](PopupItemContentReward& popup) { popup.Init(types, idxs, values, true); },
      [self] {
        if (TutorialEntity* step = self.get()) step->Done();
      });
}

void TutorialEntityWaitFlyingGoods::StartEntity() {
  TutorialEntity::StartEntity();
  const bool hero = type == static_cast<int>(RewardType::Hero);
  if (hero) {
    StageData* stage = PlayerContext::Stage();
    auto record = stage ? stage->GetHero(rewardIdx) : nullptr;
    if (stage && (!record || record->IsLock)) stage->AddHero(rewardIdx, 1);
  }
  Kestovar::UISystem* ui = Kestovar::TutorialScene::UI();
  if (!ui) {
    StopForMissing("the screen manager");
    return;
  }
  engine::Ref<TutorialEntityWaitFlyingGoods> self(this);
  const int kind = type, idx = rewardIdx, amount = value;
  ui->OpenUI<PopupItemContentReward>(
      [hero, kind, idx, amount](PopupItemContentReward& popup) {
        if (hero)
          popup.Init(idx, false, false);
        else
          popup.Init(kind, idx, amount, false);
      },
      [self] {
        if (TutorialEntityWaitFlyingGoods* step = self.get()) step->FlyDone();
      });
}

void TutorialEntityWaitFlyingGoods::FlyDone() {
  if (type != static_cast<int>(RewardType::Hero)) {
    Done();
    return;
  }
  Kestovar::TutorialRewardFlow::OpenFirstHeroSlot();
  engine::Ref<TutorialEntity> self(this);
  if (GameRoot* root = GameRoot::Instance()) {
    root->WaitTimeAndCallback(3, [self] {
      if (TutorialEntity* step = self.get()) step->Done();
    });
  } else {
    Done();
  }
}

engine::Routine TutorialEntityWaitFlyingGoods::DelayFlying() {
  co_await engine::NextFrame{};
  engine::Camera* camera = engine::Camera::main();
  const float height = camera ? static_cast<float>(camera->pixelHeight()) : 0.f;
  engine::Ref<TutorialEntityWaitFlyingGoods> self(this);
  ProjectUtility::PlayGoodsEffect(
      {engine::Screen::width() / 2.f, height / 2, 0}, type, rewardIdx, engine::BigInteger(value), false,
      [self] {
        if (TutorialEntityWaitFlyingGoods* step = self.get()) step->FlyDone();
      },
      0, "", false, false);
}
