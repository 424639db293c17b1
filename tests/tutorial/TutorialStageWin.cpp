/*
 * Builds a save that stands just before a given main stage, boots the shipped game from it and
 * wins that stage by tapping the buttons on screen, so that a test can begin where the tutorial
 * after the stage starts. ArriveByWinning chains the parts: SaveBeforeStage makes the save,
 * BootFromSave loads it into a fresh harness, WinNextStage drives the screens and
 * WaitForRunningMap waits for the tutorial. The screens must be passed in order, since each wait
 * yields the pointer that the next tap needs, and the first wait that runs out ends the attempt
 * with a short reason.
 */
#include "tests/tutorial/TutorialStageWin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/InGameBattle.h"
#include "battle_screens/ItemStage.h"
#include "battle_screens/ItemStagePoint.h"
#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupBattleInfo.h"
#include "battle_screens/PopupBattleResult.h"
#include "core/GameRoot.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQuery.h"
#include "screens/HUDBottom.h"
#include "screens/PageStageLobby.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace tuttest {

namespace {

GameRoot& Root() {
  return *GameRoot::Instance();
}

// The harness aims at an object through one of its components.
const engine::Component& Aim(const engine::GameObject& target) {
  return *target.components().front();
}

template <class T>
T* Shown() {
  // Null both when the screen does not exist and when it is in another phase than Shown, so
  // callers can poll this until the screen is there.
  T* screen = Root().UISystem().GetUI<T>();
  return screen && screen->showPhase() == Kestovar::UIBase::ShowPhase::Shown ? screen : nullptr;
}

// The first unit of each barracks line.
struct Soldier {
  int idx, barracks;
};
constexpr Soldier kArmy[] = {{1101, 1}, {2101, 2}, {3101, 3}};

}  // namespace

std::string SaveBeforeStage(int stage, const std::vector<std::string>& cleared,
                            const std::function<void(UserDataSystem&)>& more) {
  return Kestovar::testing::ReturningPlayersSave([&](UserDataSystem& user) {
    user.Tutorial = cleared;
    StageData& record = *user.CurMode->StageData();
    for (int n = 1; n < stage; ++n) {
      // Removed before it is added, because the returning player's save may already hold a record
      // under this key. WinNextStage looks the stages up under the same -1.
      record.stageState.Remove({n, -1});
      record.stageState.Add({n, -1}, std::make_shared<StageClearData>(n, -1, true, 1));
    }
    record.ClearUnit();
    const int cap = std::max(record.MAX_UNIT, 20);
    // The three kinds are taken in turn, so with a cap of 20 the army holds 7, 7 and 6 of them.
    for (int i = 0; i < cap; ++i) record.AddUnit(kArmy[i % 3].idx, kArmy[i % 3].barracks, false);
    // Runs last, so a caller can change anything set above.
    if (more) more(user);
  });
}

namespace {

// Waits until the object is shown, usable and the first thing hit at its centre (a popup still coming
// in, a lock still going), then taps it.
bool TapWhenReady(GameHarness& h, engine::GameObject& target, double maxSeconds = 10) {
  auto clear = [&] {
    if (!target.activeInHierarchy() || !engine::ui::UiQuery::TapRefusal(target).empty()) return false;
    auto hits = h.HitsAt(h.ScreenPointOf(Aim(target)));
    // The front hit may be a part below the target in the tree, such as its label; anything else
    // in front means the target is covered.
    return !hits.empty() && hits.front().gameObject->transform().IsChildOf(target.transform());
  };
  if (!h.StepUntil(clear, maxSeconds)) return false;
  return h.Tap(Aim(target));
}

}  // namespace

bool WinNextStage(GameHarness& h, std::string* failure, double fightSeconds) {
  auto fail = [failure](const char* why) {
    if (failure) *failure = why;
    return false;
  };
  HUDBottom* bottom = nullptr;
  if (!h.StepUntil([&] { return (bottom = Shown<HUDBottom>()) != nullptr; }, 10)) return fail("no pager");
  constexpr int kStage = static_cast<int>(HUDBottom::BottomUIState::StageLobby);
  if (!TapWhenReady(h, bottom->bottomToggles[kStage]->gameObject())) return fail("no stage tab");
  PageStageLobby* lobby = nullptr;
  if (!h.StepUntil(
          [&] {
            lobby = bottom->StageUI();
            // The map is read only with the pager at rest on the stage tab, as a node's place on
            // the screen would still move during a scroll.
            return lobby && bottom->uiState == kStage && !bottom->IsScrolling() && lobby->MapReady();
          },
          10))
    return fail("no stage map");
  // The node of the first main stage not cleared yet, on the road the map landed on.
  StageData* record = Root().UserData().CurMode->StageData().get();
  // Counts up to the first stage whose record is absent, null or not cleared: with stages 1 to 4
  // cleared it stops at 5.
  int stageNum = 1;
  for (std::shared_ptr<StageClearData> cleared;
       record && record->stageState.TryGetValue(Kestovar::StageKey{stageNum, -1}, cleared) && cleared &&
       cleared->clear.Value();)
    ++stageNum;
  ItemStagePoint* node = nullptr;
  // A section covers includeStageCnt stages from its StartNum(). With a start of 11 and a count of
  // 10, stage 13 lies in 11 to 20 and is point 2.
  for (const auto& section : lobby->loadedItems)
    if (section && stageNum >= section->StartNum() &&
        stageNum < section->StartNum() + lobby->includeStageCnt)
      node = section->GetItemPoint(stageNum - section->StartNum());
  if (!node || !node->pointBtn) return fail("no node of the next stage");
  if (!TapWhenReady(h, node->pointBtn->gameObject()))
    return fail("the next stage's node cannot be tapped");
  PopupBattleInfo* info = nullptr;
  if (!h.StepUntil([&] { return (info = Shown<PopupBattleInfo>()) != nullptr; }, 10))
    return fail("no stage information");
  if (!TapWhenReady(h, info->startBtn->gameObject())) return fail("no start button");
  PageBattle* page = nullptr;
  InGameBattle* battle = nullptr;
  if (!h.StepUntil(
          [&] {
            page = Root().UISystem().GetUI<PageBattle>();
            battle = page ? page->ingameBattle.get() : nullptr;
            return battle && battle->IsStartBattle;
          },
          20))
    return fail("the battle does not start");
  PopupBattleResult* result = nullptr;
  // The fight is the game's own: the army the save holds wins it.
  if (!h.StepUntil([&] { return (result = Shown<PopupBattleResult>()) != nullptr; }, fightSeconds))
    return fail("no battle result");
  // The outcome is read only after the result popup has come up, when the fight is over.
  if (!page->isPlayerWin) return fail("the battle was lost");
  // Its close button leads back to the village (Next would start the following stage at once).
  engine::ui::Button* close = result->okBtn.get();
  if (!close) return fail("no close button on the result");
  if (!TapWhenReady(h, close->gameObject())) return fail("the result's close button cannot be tapped");
  return true;
}

std::unique_ptr<GameHarness> ArriveByWinning(int stage, const std::vector<std::string>& cleared,
                                             const std::function<void(UserDataSystem&)>& more) {
  const std::string saved = SaveBeforeStage(stage, cleared, more);
  auto h = std::make_unique<GameHarness>(Kestovar::testing::ShippedOptions());
  if (!Kestovar::testing::BootFromSave(*h, saved)) return nullptr;
  std::string failure;
  if (!WinNextStage(*h, &failure)) {
    // Recorded here with the stage and the reason, so the caller only has to check for null.
    ADD_FAILURE() << "stage " << stage << ": " << failure;
    return nullptr;
  }
  if (!WaitForRunningMap(*h)) return nullptr;
  return h;
}

}  // namespace tuttest
