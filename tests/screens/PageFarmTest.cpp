/*
 * Checks two pages that live inside the bottom HUD. Both are reached by opening HUDBottom through
 * the UI system and stepping the harness until it exists, since it is not there at once. The farm
 * test follows a flag on the timer system through Show and Hide, while the ingame test compares
 * button visibility with the tutorials recorded as cleared.
 */
#include <gtest/gtest.h>

#include "core/GameRoot.h"
#include "core/TimerSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/HUDBottom.h"
#include "screens/HUDFarmInfoComponent.h"
#include "screens/PageFarm.h"
#include "screens/PageIngame.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"

namespace screenstest {
namespace {

class PageFarmTest : public ScreensTestBed {
 protected:
  PageFarmTest() { Village(); }

  // Returns the farm page without showing it: the timer test relies on that, because it expects
  // the flag to be false before its own Show call.
  PageFarm& Pager() {
    ui().OpenUI<HUDBottom>();
    EXPECT_TRUE(h.StepUntil([&] { return ui().GetUI<HUDBottom>() != nullptr; }, 1));
    PageFarm* page = ui().GetUI<HUDBottom>()->FarmUI();
    EXPECT_NE(page, nullptr);
    return *page;
  }
};

TEST_F(PageFarmTest, TheFarmingTimerRunsOnlyWhileThePageIsShown) {
  PageFarm& page = Pager();
  ASSERT_NE(page.farmInfo.get(), nullptr);
  EXPECT_FALSE(root->TimerSystem().FarmingTimer);
  page.Show();
  EXPECT_TRUE(root->TimerSystem().FarmingTimer);
  // The check runs from the tick without a farm on the stage and without the content open.
  root->TimerSystem().UpdateOneSeconds();
  page.Hide();
  EXPECT_FALSE(root->TimerSystem().FarmingTimer);
  EXPECT_EQ(page.GetUpBtnPos(), page.farmInfo->GetUpBtnPos());
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

class PageIngameTest : public ScreensTestBed {
 protected:
  PageIngameTest() { Village(); }
};

TEST_F(PageIngameTest, EachSideButtonShowsOnlyWhileItsContentIsOpen) {
  ui().OpenUI<HUDBottom>();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<HUDBottom>() != nullptr; }, 1));
  PageIngame& page = *ui().GetUI<HUDBottom>()->IngameUI();
  auto shown = [](const engine::ui::Button* b) { return b && b->gameObject().activeSelf(); };
  // Requested before the Show, so the inactive effect expected below proves that the request has
  // no visible result while no content is open.
  page.ShowRecoveryEffect(true);
  page.Show();
  EXPECT_FALSE(shown(page.upgradeBtn.get()));
  EXPECT_FALSE(shown(page.labBtn.get()));
  EXPECT_FALSE(shown(page.skillUpBtn.get()));
  EXPECT_FALSE(page.recoveryEffect->activeSelf());
  // Contents 2 and 4 open with their tutorials, subjugation with tutorial "11".
  ClearTutorial("2");
  // The buttons are read only after a fresh Show, so the test fixes what Show works out and not a
  // live reaction to the tutorial list.
  page.Show();
  EXPECT_TRUE(shown(page.upgradeBtn.get()));
  EXPECT_FALSE(shown(page.labBtn.get()));
  ClearTutorial("4");
  ClearTutorial("11");
  page.Show();
  EXPECT_TRUE(shown(page.labBtn.get()));
  EXPECT_TRUE(shown(page.skillUpBtn.get()));
}

}  // namespace
}  // namespace screenstest
