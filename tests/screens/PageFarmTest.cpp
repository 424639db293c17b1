#include <gtest/gtest.h>

#include "core/GameRoot.h"
#include "core/TimerSystem.h"
#include "screens/HUDBottom.h"
#include "screens/HUDFarmInfoComponent.h"
#include "screens/PageFarm.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"

namespace screenstest {
namespace {

class PageFarmTest : public ScreensTestBed {
 protected:
  PageFarmTest() { Village(); }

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
