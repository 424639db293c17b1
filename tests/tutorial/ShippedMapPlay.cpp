/*
 * Prepares save records for a test, then plays the game through harness taps and stepped frames.
 * PlayToEnd polls the running map's current step, offers each new step to onStep and otherwise
 * hands it to Act, which chooses the taps by the step's type. Steps that Act does not recognise
 * get frames until the map moves on. WinMainStage taps the bottom HUD, so SettleInVillage belongs
 * before it. The steps and refusedTaps lists grow across calls, since nothing here empties them.
 */
#include "tests/tutorial/ShippedMapPlay.h"

#include <algorithm>

#include "battle_screens/ItemStage.h"
#include "battle_screens/ItemStagePoint.h"
#include "battle_screens/PopupBattleInfo.h"
#include "battle_screens/PopupBattleResult.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksUnit.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "screens/HUDBottom.h"
#include "screens/Loading.h"
#include "screens/PageStageLobby.h"
#include "tests/support/GameHarness.h"
#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityClickWaitCount.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialSystem.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/PopupFarmBooster.h"

namespace tuttest {

namespace {

GameRoot& Root() {
  return *GameRoot::Instance();
}

HUDBottom* Bottom() {
  return Root().UISystem().GetUI<HUDBottom>();
}

// Both the page scroll and the snap movement must have stopped; a HUD without a snap object is
// judged by the scroll alone.
bool PagerResting(HUDBottom& bottom) {
  return !bottom.IsScrolling() && !(bottom.mainScrollSanp && bottom.mainScrollSanp->moving());
}

}  // namespace

// Sub number -1 marks a main stage, the same value WinMainStage looks for on a node. With last at
// 0 nothing is written.
void ShippedMapPlay::ClearMainStages(UserDataSystem& user, int last) {
  StageData& stage = *user.CurMode->StageData();
  for (int s = 1; s <= last; ++s) {
    stage.AddStageData(Kestovar::StageKey{s, -1});
    stage.StageClear(s, -1, true);
  }
}

void ShippedMapPlay::StrongArmy(UserDataSystem& user) {
  StageData& stage = *user.CurMode->StageData();
  auto units = Kestovar::PlayerContext::Table<Kestovar::BarracksUnit>();
  // The strongest line of each barracks: the highest unit id below the tutorial units.
  std::vector<int> best(4, 0);
  for (const auto& row : units->DataList()) {
    // The thousands of a unit id give its barracks: 2014 / 1000 is 2, so that unit competes for
    // best[2].
    const int b = row->idx() / 1000;
    if (b >= 1 && b <= 3 && row->idx() < 9000) best[b] = std::max(best[b], row->idx());
  }
  stage.ClearUnit();
  for (int i = 0; i < stage.MAX_UNIT; ++i) {
    // Slots take barracks 1, 2, 3, 1 and so on. A barracks with no unit in the table keeps 0 in
    // best and its slots are skipped, so the army can end below MAX_UNIT.
    const int b = 1 + i % 3;
    if (best[b] > 0) stage.AddUnit(best[b], b, false);
  }
}

bool ShippedMapPlay::SettleInVillage() {
  HUDBottom* bottom = nullptr;
  const bool up = h_.StepUntil(
      [&] {
        bottom = Bottom();
        return bottom && bottom->UIState() == 2 && !Root().Loading->gameObject().activeInHierarchy();
      },
      10);
  // These frames run even when the wait above timed out; the return value reports that wait alone.
  h_.StepSeconds(3);
  return up;
}

bool ShippedMapPlay::WinMainStage(int stageNum) {
  HUDBottom* bottom = Bottom();
  // Index 3 is the stage page's tab, hence the check for at least four toggles.
  if (!bottom || bottom->bottomToggles.size() < 4 || !h_.Tap(*bottom->bottomToggles[3])) return false;
  // The page state alone is not enough: the pager must also be at rest, so that the node is not
  // aimed at while the page slides.
  if (!h_.StepUntil([&] { return bottom->UIState() == 3 && PagerResting(*bottom); }, 5)) return false;
  h_.Step(3);
  PageStageLobby* map = bottom->StageUI();
  if (!map) return false;
  ItemStagePoint* node = nullptr;
  for (const auto& item : map->loadedItems)
    if (ItemStage* stage = item.get())
      for (const auto& point : stage->itemPoints)
        if (ItemStagePoint* p = point.get(); p && p->StageNum() == stageNum && p->StageSub() == -1) node = p;
  if (!node || !node->pointBtn || !h_.Tap(*node->pointBtn)) return false;
  PopupBattleInfo* info = nullptr;
  // The condition stores the popup as it polls, so info is set once the wait succeeds. Shown also
  // requires the show phase to have ended, which keeps the start button from being tapped during
  // the opening.
  if (!h_.StepUntil([&] { return (info = Shown<PopupBattleInfo>()) != nullptr; }, 5)) return false;
  if (!info->startBtn || !h_.Tap(*info->startBtn)) return false;
  PopupBattleResult* result = nullptr;
  if (!h_.StepUntil([&] { return (result = Shown<PopupBattleResult>()) != nullptr; }, 120)) return false;
  h_.StepSeconds(2);
  return result->okBtn && h_.Tap(*result->okBtn);
}

// Only the front of the active list counts as running; PlayToEnd reaches later entries once they
// come to the front.
TutorialMap* ShippedMapPlay::RunningMap() {
  TutorialSystem& tutorial = Root().TutorialSystem();
  if (tutorial.Active_ScenarioMap.empty()) return nullptr;
  engine::GameObject* map = tutorial.Active_ScenarioMap.front().get();
  return map ? map->GetComponent<TutorialMap>() : nullptr;
}

bool ShippedMapPlay::TapOn(engine::GameObject& target) {
  // The harness taps a component's object; every piece the maps lay out carries an image.
  if (auto* look = target.GetComponent<engine::ui::Image>()) return h_.Tap(*look);
  return false;
}

// Returns true when the step was of a kind it taps, whether or not the taps completed it, and
// false when there was nothing to tap.
bool ShippedMapPlay::Act(TutorialEntity& step) {
  if (auto* talk = dynamic_cast<TutorialEntityConversation*>(&step)) {
    engine::ui::Text* text = talk->context.get();
    engine::GameObject* bubble = text && text->transform().parent() ? &text->transform().parent()->gameObject()
                                                                    : nullptr;
    if (!bubble) return false;
    // The first tap shows the whole line, the next closes it.
    for (int i = 0; i < 3 && !step.Complete; ++i) {
      // A refused tap uses up one of the three tries and is recorded each time, so one step can
      // appear in the list repeatedly.
      if (!TapOn(*bubble)) refusedTaps.push_back(step.name());
      h_.Step();
    }
    return true;
  }
  engine::ui::RectTransform* pointer = nullptr;
  if (auto* tap = dynamic_cast<TutorialEntityClickWait*>(&step)) pointer = tap->clickobj.get();
  if (auto* count = dynamic_cast<TutorialEntityClickWaitCount*>(&step)) pointer = count->clickobj.get();
  if (!pointer) return false;
  // Gives the step two frames to place its pointer before the first tap is aimed.
  h_.Step(2);
  // A counted step needs several taps, so tapping goes on until Complete, at most 20 times.
  // PlayToEnd does not call Act again while the same step stays current.
  for (int i = 0; i < 20 && !step.Complete; ++i) {
    if (!TapOn(pointer->gameObject())) refusedTaps.push_back(step.name());
    h_.Step();
  }
  return true;
}

bool ShippedMapPlay::PlayToEnd(double stepSeconds) {
  TutorialEntity* last = nullptr;
  double waited = 0;
  const double frame = 1.0 / 30;
  while (true) {
    TutorialMap* map = RunningMap();
    if (!map) {
      if (!Root().TutorialSystem().IsActive("")) return true;
      h_.Step();
      continue;
    }
    TutorialEntity* step = map->curEntity.get();
    // Acts once per step: later passes with the same step only wait. The wait clock restarts here,
    // so stepSeconds limits each step and not the whole map.
    if (step && step != last) {
      last = step;
      waited = 0;
      steps.push_back(step->name());
      if (!(onStep && onStep(*step))) Act(*step);
      // The taps may have ended the step or its map, so both are looked up afresh before anything
      // else is done.
      continue;
    }
    h_.StepSeconds(frame);
    // A missing current step also counts as waiting. With stepSeconds at 30 and frames of 1/30,
    // the play gives up after about 900 waiting frames.
    waited += frame;
    if (waited > stepSeconds) return false;
  }
}

bool ShippedMapPlay::LeftNothingOn() {
  // The price, booster and gacha switches are static, so one left on would outlive its map and
  // reach the next test in the process.
  return engine::Time::timeScale() == 1.0f && !InGameAllUnitBuyUI::TutorialPrice &&
         !PopupFarmBooster::TutorialBooster && !ShopHeroGachaComponent::TutorialMode &&
         !Root().TutorialSystem().IsActive("");
}

}  // namespace tuttest
