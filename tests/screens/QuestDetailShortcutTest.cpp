// The main quest detail popup's shortcuts, on the HUD's pager: they live with the screens they move.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/player/QuestData.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollSnap.h"
#include "heroes_shop/PopupPackageHero.h"
#include "heroes_shop/PopupShop.h"
#include "progression/PopupquestDetail.h"
#include "progression/QuestType.h"
#include "screens/HUDBottom.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"
#include "village/InGameFocusArrow.h"
#include "village/PanAndZoom.h"

namespace screenstest {
namespace {

using Page = HUDBottom::BottomUIState;

// Each test adds its quest first, then brings up the pager over the village built by the
// constructor, and only then opens the detail popup and presses its shortcut.
class QuestDetailShortcutTest : public ScreensTestBed {
 protected:
  QuestDetailShortcutTest() {
    // EnergyGet gets the same row as the other types, so in the last test the missing arrow comes
    // from the type and not from a missing row.
    for (QuestType type :
         {QuestType::MoneyGet, QuestType::StageClear, QuestType::HeroGacha, QuestType::EnergyGet}) {
      auto row = std::make_shared<Kestovar::QuestBasicData>();
      row->idx(static_cast<int>(type));
      row->type(1);
      row->shortcut(1);
      AddRow<Kestovar::QuestBasic>(row, std::to_string(static_cast<int>(type)));
    }
    // Pager() marks "1", "3" and "11" as done but not "2", so that key is added here.
    ClearTutorial("2");
    Village();
  }
  void Quest(int order, QuestType type, long long target) {
    auto row = std::make_shared<Kestovar::QuestData>();
    row->quest_order(order);
    row->era_gourp(1);
    row->quest_type(static_cast<int>(type));
    row->quest_value(engine::BigInteger(target));
    // The order is both the quest's order and its row key, so Detail must be given an order that
    // was added here.
    AddRow<Kestovar::Quest>(row, std::to_string(order));
  }
  PopupquestDetail& Detail(int order) {
    ui().OpenUI<PopupquestDetail>([order](PopupquestDetail& p) { p.Set(order); });
    // The popup needs time to appear before the lookup below, which is dereferenced without a
    // check.
    h.StepSeconds(1);
    return *ui().GetUI<PopupquestDetail>();
  }
  std::vector<InGameFocusArrow*> Arrows() {
    // An arrow sits under its target, wherever that is.
    std::vector<InGameFocusArrow*> shown;
    for (const auto& root : {uiRoot, hudRoot, worldRoot})
      for (auto* arrow : root->GetComponentsInChildren<InGameFocusArrow>(true))
        if (arrow && arrow->gameObject().activeInHierarchy()) shown.push_back(arrow);
    return shown;
  }
};

TEST_F(QuestDetailShortcutTest, TheGoldShortcutFromTheFarmScrollsToTheVillageFirst) {
  Quest(1, QuestType::MoneyGet, 5000);
  HUDBottom& pager = Pager();
  // Starting away from the village makes the shortcut scroll the pager before it can point at
  // anything.
  pager.ChangePage(static_cast<int>(Page::Farm), false);
  Settle();
  ASSERT_EQ(pager.UIState(), static_cast<int>(Page::Farm));
  Detail(1).OnClickShortCut();
  // Two frames are few enough to catch the pager still on its way.
  h.Step(2);
  EXPECT_TRUE(Arrows().empty()) << "nothing while the pager scrolls";
  Settle();
  h.StepSeconds(1.5);
  EXPECT_EQ(pager.UIState(), static_cast<int>(Page::InGame));
  const auto arrows = Arrows();
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_EQ(arrows[0]->transform().parent(), pager.GetFarmBtnPos());
  EXPECT_FLOAT_EQ(arrows[0]->transform().localPosition().y, 80);
  // Raises the camera's touch event directly, without going through the harness's input.
  camera->onStartEveryTouch.Invoke();
  EXPECT_TRUE(Arrows().empty()) << "the next touch of the village hides it";
}

TEST_F(QuestDetailShortcutTest, TheStageShortcutBeforeAnyClearedStageShowsTheMapWithoutAnArrow) {
  Quest(1, QuestType::StageClear, 3);
  HUDBottom& pager = Pager();
  Detail(1).OnClickShortCut();
  Settle();
  h.Step(3);
  EXPECT_EQ(pager.UIState(), static_cast<int>(Page::StageLobby));
  EXPECT_TRUE(Arrows().empty());
}

TEST_F(QuestDetailShortcutTest, TheDrawShortcutOpensTheHeroPackageAndPointsAtItsDrawButtons) {
  Quest(1, QuestType::HeroGacha, 5);
  Pager();
  Detail(1).OnClickShortCut();
  // The popup is awaited before it is dereferenced, as it need not exist yet when the click
  // returns.
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupPackageHero>() != nullptr; }, 1));
  h.StepSeconds(1);
  PopupPackageHero& popup = *ui().GetUI<PopupPackageHero>();
  EXPECT_TRUE(popup.gameObject().activeSelf());
  const auto targets = popup.GetBtnPos();
  ASSERT_FALSE(targets.empty());
  const auto arrows = Arrows();
  // Equal sizes are required first, so the loop can index both lists with the same i.
  ASSERT_EQ(arrows.size(), targets.size());
  for (size_t i = 0; i < targets.size(); ++i) {
    EXPECT_EQ(arrows[i]->transform().parent(), targets[i]);
    EXPECT_FLOAT_EQ(arrows[i]->transform().localPosition().y, 50);
  }
}

TEST_F(QuestDetailShortcutTest, ATypeWithoutAShortcutOnlyClosesThePopups) {
  Quest(1, QuestType::EnergyGet, 5);
  HUDBottom& pager = Pager();
  // A second popup is opened beforehand, so the test can tell closing everything from closing the
  // detail popup alone.
  ui().OpenUI<PopupShop>();
  h.Step();
  PopupquestDetail& detail = Detail(1);
  detail.OnClickShortCut();
  h.StepSeconds(1);
  EXPECT_FALSE(ui().GetUI<PopupShop>()->gameObject().activeSelf());
  EXPECT_FALSE(detail.gameObject().activeSelf());
  EXPECT_EQ(pager.UIState(), static_cast<int>(Page::InGame));
  EXPECT_TRUE(Arrows().empty());
}

}  // namespace
}  // namespace screenstest
