// The reward steps that show goods in the reward popup and end when it closes.
#include <algorithm>
#include <vector>

#include "battle_screens/PopupSkipReward.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "core/effects/GoodEffect.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BattleStage.h"
#include "data/tables/BattleStageExtention.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "tutorial/TutorialEntityGiveSkipTicket.h"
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
using ItemID = Kestovar::Config::ItemID;

// Offers up to three currencies as parallel lists, where the same index in each describes one
// reward. Amounts of 0 or less are left out: 500 money, 0 material and 10 cash give two entries.
// The step is done when the popup closes.
void TutorialEntityWaitCurrenyFly::StartEntity() {
  TutorialEntity::StartEntity();
  std::vector<int> types, idxs;
  std::vector<engine::BigInteger> values;
  const std::pair<CurrencyID, const char*> rows[] = {{CurrencyID::Money, "default_gold"},
                                                     {CurrencyID::Material, "default_energe"},
                                                     {CurrencyID::Cash, "default_gem"}};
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
  // The popup may outlive the step, for instance when the map is skipped, so the callback checks
  // that the step still exists.
  engine::Ref<TutorialEntity> self(this);
  // The popup grants the entries (the reward flag) as its boxes open.
  ui->OpenUI<PopupItemContentReward>(
      [types, idxs, values](PopupItemContentReward& popup) { popup.Init(types, idxs, values, true); },
      [self] {
        if (TutorialEntity* step = self.get()) step->Done();
      });
}

// A hero is added to the stage data before the popup opens, so the data does not depend on the
// popup. Closing the popup leads to FlyDone, which decides whether the step ends or a hero slot
// opens first.
void TutorialEntityWaitFlyingGoods::StartEntity() {
  TutorialEntity::StartEntity();
  const bool hero = type == static_cast<int>(RewardType::Hero);
  if (hero) {
    StageData* stage = PlayerContext::Stage();
    auto record = stage ? stage->GetHero(rewardIdx) : nullptr;
    // A missing or locked hero is added; one already unlocked is left as it is, so a repeat
    // changes nothing.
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

// Goods other than heroes end the step at once. A hero opens the first slot and then holds the
// step for a wait of 3, which leaves the slot's effect time to play.
void TutorialEntityWaitFlyingGoods::FlyDone() {
  if (type != static_cast<int>(RewardType::Hero)) {
    Done();
    return;
  }
  Kestovar::TutorialRewardFlow::OpenFirstHeroSlot();
  engine::Ref<TutorialEntity> self(this);
  if (GameRoot* root = GameRoot::Instance()) {
    // The wait belongs to GameRoot and may run out after the step is destroyed, hence the checked
    // reference.
    root->WaitTimeAndCallback(3, [self] {
      if (TutorialEntity* step = self.get()) step->Done();
    });
  } else {
    Done();
  }
}

// Counts cleared records with stageSub -1 whose number lies above the first chapter's last stage.
// If that stage is 10, cleared stages 9, 10, 11 and 12 give 2. Missing data gives 0, which
// StartEntity takes as nothing to hand out.
int TutorialEntityGiveSkipTicket::ClearedBeyondFirstChapter() {
  StageData* stage = PlayerContext::Stage();
  auto table = PlayerContext::Table<Kestovar::BattleStage>();
  if (!stage || !table) return 0;
  const int last = Kestovar::BattleStageExtention::GetLastStage(*table);
  if (last < 1) {
    // Without a first chapter every cleared stage would count as beyond it: hand out nothing instead.
    KvLog::LogError("TutorialEntityGiveSkipTicket: the stage table has no first chapter; no tickets");
    return 0;
  }
  int count = 0;
  for (const auto& [key, record] : stage->stageState)
    if (record && record->clear.Value() && record->stageSub == -1 && record->stageNum > last) ++count;
  return count;
}

// Turns the stages cleared beyond the first chapter into skip tickets. Done is called in the
// popup's set-up callback, so the step does not wait for the popup to close.
void TutorialEntityGiveSkipTicket::StartEntity() {
  TutorialEntity::StartEntity();
  const int cleared = ClearedBeyondFirstChapter();
  if (cleared == 0) {
    Done();
    return;
  }
  Kestovar::UISystem* ui = Kestovar::TutorialScene::UI();
  if (!ui) {
    StopForMissing("the screen manager");
    return;
  }
  // Half a ticket per stage, rounded down: one stage still opens the popup, showing 0.
  const int tickets = static_cast<int>(cleared * 0.5);
  engine::Ref<TutorialEntity> self(this);
  // The grant does not depend on the step: the tickets shown go into the bag even if the step is
  // gone by then. Five stages give 2.5, cut to 2; a count of 0 grants nothing.
  ui->OpenUI<PopupSkipReward>([tickets, self](PopupSkipReward& popup) {
    popup.Init(tickets);
    // The popup tells the player they got these tickets: they must be in the bag too.
    if (UserDataSystem* user = PlayerContext::UserData(); user && tickets > 0)
      user->SetReward(static_cast<int>(RewardType::Item), static_cast<int>(ItemID::SkipTicket),
                      engine::BigInteger(tickets));
    if (TutorialEntity* step = self.get()) step->Done();
  });
}

// Waits one frame, then starts the goods effect from the middle of the screen and goes on to
// FlyDone when it reports back. Without a main camera the height is 0, so the effect starts at y
// 0.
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

// Spreads the icons evenly across the screen and staggers their starts. At a width of 1080 with
// three entries the spacing is 1080 / 4 = 270, giving x 270, 540 and 810, and waits of 0, 1 and 2
// times delay. The end callback is handed to each icon separately, not called once for the group.
void TutorialEntityWaitCurrenyFly::PlayMultiGoodsEffect(float delay, const std::vector<int>& types,
                                                        const std::vector<int>& idxs,
                                                        const std::vector<engine::BigInteger>& values,
                                                        std::function<void()> end) {
  // The shortest list decides, so no index runs past an end; with nothing to show, end is not
  // called.
  const size_t n = std::min({types.size(), idxs.size(), values.size()});
  if (n == 0) return;
  const int spacing = engine::Screen::width() / static_cast<int>(n + 1);
  for (size_t i = 0; i < n; ++i)
    StartCoroutine(RewardGetting(static_cast<float>(i) * delay, types[i], idxs[i], values[i],
                                 static_cast<float>(spacing * static_cast<int>(i + 1)), end));
}

// Parameters are taken by value because the coroutine may still be waiting when the caller's
// variables are gone.
engine::Routine TutorialEntityWaitCurrenyFly::RewardGetting(float delay, int type, int idx,
                                                            engine::BigInteger value, float startX,
                                                            std::function<void()> end) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  engine::Camera* camera = engine::Camera::main();
  const float y = camera ? static_cast<float>(camera->pixelHeight()) / 2 : 0.f;
  PlayGoodsEffect(type, idx, value, end, "", {startX, y, 0}, false, 0, true, true);
}

// With reward set, the goods are granted before the icon takes off, so the player's data does not
// depend on the flight. With centerStart the camera's middle replaces the given start, which is
// kept when there is no camera.
void TutorialEntityWaitCurrenyFly::PlayGoodsEffect(int type, int idx, const engine::BigInteger& value,
                                                   std::function<void()> end, const std::string& title,
                                                   engine::Vector3 start, bool centerStart, float delay,
                                                   bool reward, bool showText) {
  if (centerStart) {
    engine::Camera* camera = engine::Camera::main();
    if (camera)
      start = {static_cast<float>(camera->pixelWidth() / 2), static_cast<float>(camera->pixelHeight() / 2),
               0};
  }
  GameRoot* root = GameRoot::Instance();
  const engine::Vector3 landing = root ? root->GetRewardEndPos(type, idx, false) : engine::Vector3{};
  std::function<void()> onLand = end;
  if (reward) {
    if (UserDataSystem* user = PlayerContext::UserData()) user->SetReward(type, idx, value);
    auto& screens = Kestovar::RewardScreens::Current();
    // The data already holds the new amount, so the screens are asked to hold it back until
    // landing: a gain of 100 passes -100. Only when they accept is onLand wrapped to give it back.
    if (type == static_cast<int>(RewardType::Currency) && screens.HoldBackCurrency &&
        screens.HoldBackCurrency(idx, -value)) {
      onLand = [end] {
        if (end) end();
        auto& current = Kestovar::RewardScreens::Current();
        if (current.ReturnDisplayMoney) current.ReturnDisplayMoney();
      };
    }
  }
  GoodsGetEffect(start, start, landing, type, idx, value, onLand, delay, title, reward, showText);
}

// Requests the icon asynchronously and sets it flying. The end callback takes one of three ways:
// it is handed to the effect, called at once when the icon has no GoodEffect, or called at once
// when the request could not be queued.
void TutorialEntityWaitCurrenyFly::GoodsGetEffect(engine::Vector3 start, engine::Vector3 middle,
                                                  engine::Vector3 landing, int type, int idx,
                                                  const engine::BigInteger& value, std::function<void()> end,
                                                  float delay, const std::string& title, bool reward,
                                                  bool showText) {
  engine::Ref<TutorialEntityWaitCurrenyFly> self(this);
  auto handle = engine::Assets::InstantiateAsync(ProjectUtility::GOODS_EFFECT_ADDRESS);
  // Everything is captured by value, since the callback may run after this call has returned; the
  // step is reached only through self.
  const bool queued = handle.valid() && handle.Completed([=](auto done) {
    engine::GameObject* object = done.Result().get();
    GoodEffect* effect = object ? object->GetComponent<GoodEffect>() : nullptr;
    if (Kestovar::UISystem* ui = Kestovar::TutorialScene::UI(); ui && object)
      if (engine::Transform* parent = ui->UIRootT()) object->transform().SetParent(parent, false);
    if (!effect) {
      // An icon that cannot fly still lands, so nothing waiting on it is held.
      KvLog::LogWarning("TutorialEntityWaitCurrenyFly: the flying icon has no GoodEffect");
      if (end) end();
      return;
    }
    effect->Set(start, middle, landing, type, idx, value, end, delay, title, reward, showText);
    // The icon must fly above the tutorial's dim. An order counts only within a sorting layer, and
    // the icon's own layer lies below the tutorial's: it takes the dim's layer with the higher order.
    if (auto* canvas = object ? object->GetComponent<engine::ui::Canvas>() : nullptr) {
      TutorialEntityWaitCurrenyFly* step = self.get();
      // Without a step or a dim the icon keeps its own layer and gets order 10; over a dim of
      // order 500 it gets 510.
      engine::ui::Canvas* dim = step ? step->dimCanvas.get() : nullptr;
      if (dim) canvas->sortingLayerName(dim->sortingLayerName());
      canvas->sortingOrder((dim ? dim->sortingOrder() : 0) + 10);
      // Drawn over the tutorial, it must not take the touches meant for it (the skip button).
      canvas->receivesEvents(false);
    }
  }) != 0;
  if (!queued) {
    KvLog::LogWarning("TutorialEntityWaitCurrenyFly: the flying icon could not be requested");
    if (end) end();
  }
}
