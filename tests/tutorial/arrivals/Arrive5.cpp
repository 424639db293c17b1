#include <algorithm>
#include <string>

#include "battle_screens/ItemStagePoint.h"
#include "battle_screens/PopupBattleInfo.h"
#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "screens/HUDBottom.h"
#include "screens/Loading.h"
#include "screens/PageStageLobby.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"

namespace tuttest {

namespace {

// The main stage whose clear opens auto-respawn in the shipped content.
constexpr int kStageOpeningAutoRespawn = 8;

template <class T>
T* Shown() {
  T* screen = GameRoot::Instance()->UISystem().GetUI<T>();
  return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
}

}  // namespace

// A returning player whose cleared stages have opened auto-respawn, with a hero in a slot and gold
// for an army, opens the stage map, picks the next stage, buys an army in the stage's popup and
// starts the battle, whose start runs tutorial "5".
std::unique_ptr<GameHarness> ArriveAtTutorial5() {
  const std::string save = Kestovar::testing::ReturningPlayersSave([](UserDataSystem& user) {
    std::erase(user.Tutorial, std::string("5"));
    StageData* stage = Kestovar::PlayerContext::Stage();
    if (!stage) return;
    for (int num = 1; num <= kStageOpeningAutoRespawn; ++num) {
      stage->AddStageData({num, -1});
      stage->StageClear(num, -1, true);
    }
    user.SetReward(2, 10101, engine::BigInteger(1));
    if (stage->IsSlotEmpty()) stage->EnterSlot(10101, 0);
    user.SetReward(1, 1, engine::BigInteger(1'000'000'000));
  });
  auto harness = std::make_unique<GameHarness>(Kestovar::testing::ShippedOptions());
  GameHarness& h = *harness;
  if (!Kestovar::testing::BootFromSave(h, save)) return nullptr;
  HUDBottom* bottom = nullptr;
  if (!h.StepUntil([&] { return (bottom = Shown<HUDBottom>()) != nullptr; }, 5)) return nullptr;
  // The village's launch has settled.
  GameRoot& root = *GameRoot::Instance();
  if (!h.StepUntil([&] { return root.Loading && !root.Loading->gameObject().activeInHierarchy(); }, 10))
    return nullptr;
  h.StepSeconds(2);
  PageStageLobby* lobby = bottom->StageUI();
  if (!lobby || !h.StepUntil([&] { return lobby->MapReady(); }, 3)) return nullptr;
  if (!h.Tap(*bottom->bottomToggles[3])) return nullptr;
  if (!h.StepUntil([&] { return !bottom->IsScrolling(); }, 4)) return nullptr;
  h.StepSeconds(1);
  ItemStagePoint* next = nullptr;
  for (ItemStagePoint* point : lobby->gameObject().GetComponentsInChildren<ItemStagePoint>())
    if (point->StageNum() == kStageOpeningAutoRespawn + 1 && point->stageSub == -1) next = point;
  if (!next || !h.Tap(*next->pointBtn)) return nullptr;
  PopupBattleInfo* info = nullptr;
  if (!h.StepUntil([&] { return (info = Shown<PopupBattleInfo>()) != nullptr; }, 3)) return nullptr;
  h.StepSeconds(0.5);
  if (!h.Tap(*info->createUnitBtn)) return nullptr;
  h.Step(5);
  if (!h.Tap(*info->startBtn)) return nullptr;
  h.Step(5);
  if (Kestovar::PopupMessage* warning = Shown<Kestovar::PopupMessage>())
    if (!h.Tap(*warning->YesBtn)) return nullptr;
  if (!WaitForRunningMap(h)) return nullptr;
  return harness;
}

}  // namespace tuttest
