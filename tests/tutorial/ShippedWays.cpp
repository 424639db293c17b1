/*
 * Offers free functions that put a save into a wanted state and ways through the village by
 * harness taps. They keep no state of their own: the save writers change the user data passed in,
 * while the others act on the one running game. WinMainStage needs the bottom HUD up, so
 * SettleInVillage comes before it, and it stops with false at the first tap or wait that fails,
 * leaving the screens as they are then.
 */
#include "tests/tutorial/ShippedWays.h"

#include <algorithm>
#include <vector>

#include "battle_screens/ItemStage.h"
#include "battle_screens/ItemStagePoint.h"
#include "battle_screens/PopupBattleInfo.h"
#include "battle_screens/PopupBattleResult.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "screens/HUDBottom.h"
#include "screens/PageStageLobby.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"

namespace tuttest {

namespace {

using Kestovar::testing::PagerResting;

GameRoot& Root() {
  return *GameRoot::Instance();
}

}  // namespace

void ClearMainStages(UserDataSystem& user, int last) {
  StageData& stage = *user.CurMode->StageData();
  for (int s = 1; s <= last; ++s) {
    stage.AddStageData(Kestovar::StageKey{s, -1});
    stage.StageClear(s, -1, true);
  }
}

void StrongArmy(UserDataSystem& user) {
  StageData& stage = *user.CurMode->StageData();
  auto units = Kestovar::PlayerContext::Table<Kestovar::BarracksUnit>();
  // The strongest line of each barracks: its highest unit id (the tutorial units 9xxx left out).
  std::vector<int> best(4, 0);
  for (const auto& row : units->DataList()) {
    // The id's thousands name the barracks, so 9001 gives 9 and falls outside 1 to 3. Of 1005 and
    // 1012, best[1] keeps 1012.
    const int b = row->idx() / 1000;
    if (b >= 1 && b <= 3) best[b] = std::max(best[b], row->idx());
  }
  stage.ClearUnit();
  for (int i = 0; i < stage.MAX_UNIT; ++i) {
    // Deals the slots out in turn, 1, 2, 3, 1; a barracks without a unit leaves its slots
    // unfilled.
    const int b = 1 + i % 3;
    if (best[b] > 0) stage.AddUnit(best[b], b, false);
  }
}

// Walks the hero table in its own order and rewards the first count rows of the grade. With count
// 2 and grade 3, rows graded 1, 3, 3, 3 give the second and third. Fewer are given when the table
// runs out, and heroes already owned still count.
void UnlockHeroes(UserDataSystem& user, int count, int grade) {
  int unlocked = 0;
  for (const auto& row : Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->DataList()) {
    if (unlocked >= count) break;
    if (row->grade() != grade) continue;
    user.SetReward(2, row->idx(), engine::BigInteger(1));
    ++unlocked;
  }
}

bool SettleInVillage(GameHarness& h) {
  return Kestovar::testing::WaitForTheVillagePage(h) != nullptr;
}

bool WinMainStage(GameHarness& h, int stageNum) {
  HUDBottom* bottom = Root().UISystem().GetUI<HUDBottom>();
  if (!bottom || bottom->bottomToggles.size() < 4 || !h.Tap(*bottom->bottomToggles[3])) return false;
  // The tab's state can change before the slide ends, so the pager must rest too before a node is
  // tapped.
  if (!h.StepUntil([&] { return bottom->UIState() == 3 && PagerResting(*bottom); }, 5)) return false;
  h.Step(3);
  PageStageLobby* map = bottom->StageUI();
  if (!map) return false;
  ItemStagePoint* node = nullptr;
  for (const auto& item : map->loadedItems)
    if (ItemStage* stage = item.get())
      for (const auto& point : stage->itemPoints)
        if (ItemStagePoint* p = point.get(); p && p->StageNum() == stageNum && p->StageSub() == -1) node = p;
  // The node stays null when no loaded item holds the main stage, whose sub number is -1.
  if (!node || !node->pointBtn || !h.Tap(*node->pointBtn)) return false;
  PopupBattleInfo* info = nullptr;
  if (!h.StepUntil([&] { return (info = ShownScreen<PopupBattleInfo>()) != nullptr; }, 5)) return false;
  if (!info->startBtn || !h.Tap(*info->startBtn)) return false;
  PopupBattleResult* result = nullptr;
  // The battle plays itself out within these 120 seconds of stepped frames; no input is sent
  // meanwhile.
  if (!h.StepUntil([&] { return (result = ShownScreen<PopupBattleResult>()) != nullptr; }, 120)) return false;
  h.StepSeconds(2);
  return result->okBtn && h.Tap(*result->okBtn);
}

// True means that the tap landed. The popup may still be hiding, so a caller that needs it gone
// must step further.
bool CloseWithItsButton(GameHarness& h, Kestovar::UIBase& popup) {
  engine::ui::Button* close = popup.closeBtn.get();
  if (!close) return false;
  // The close button takes touches a moment after the show.
  h.StepUntil([&] { return close->interactable(); }, 2);
  return h.Tap(*close);
}

}  // namespace tuttest
