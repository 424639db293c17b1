#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/UITestBed.h"
#include "ui/HUDAniBase.h"
#include "ui/UISystem.h"

using namespace uitest;
using Kestovar::UIBase;

namespace {

// HudBar lists All and OnlyBottom, HudTopBar lists OnlyTop; HudPanel slides OnlyBottom out and
// turns OnlyTop's top state on while shown.
class HUDAniBaseTest : public UITestBed {
 protected:
  void SetUp() override {
    bar = Open<HudBar>();
    topBar = Open<HudTopBar>();
    Log().clear();
  }
  HudBar* bar = nullptr;
  HudTopBar* topBar = nullptr;
};

TEST_F(HUDAniBaseTest, TheFirstPanelSlidesItsGroupAndTurnsTheTopOn) {
  HudPanel* panel = Open<HudPanel>();
  EXPECT_EQ(Log(), (std::vector<std::string>{"HudBar.ScreenAction(0)", "HudTopBar.ScreenTopOn(1)"}));
  FinishShow();
  Log().clear();
  panel->Hide();  // the last popup: the manager slides All back and turns All's top off
  EXPECT_EQ(Log(), (std::vector<std::string>{"HudBar.ScreenAction(1)", "HudBar.ScreenTopOn(0)"}));
}

TEST_F(HUDAniBaseTest, APanelOverAnotherPopupSlidesOnlyWhatDiffers) {
  Open<PopupA>();
  bar->slideState = false;  // OnlyBottom is already out
  topBar->topState = false;
  Log().clear();
  HudPanel* panel = Open<HudPanel>();
  EXPECT_EQ(Log(), (std::vector<std::string>{"HudTopBar.ScreenTopOn(1)"}));
  EXPECT_FALSE(panel->originAniEnalbe);
  EXPECT_FALSE(panel->originTopEnalbe);
  FinishShow();
  Log().clear();
  panel->Hide();  // PopupA is still open
  EXPECT_EQ(Log(), (std::vector<std::string>{"HudTopBar.ScreenTopOn(0)"}));
}

TEST_F(HUDAniBaseTest, ATopStateThatWasOnBeforeStaysOn) {
  Open<PopupA>();
  topBar->topState = true;
  Log().clear();
  HudPanel* panel = Open<HudPanel>();
  EXPECT_EQ(Log(), (std::vector<std::string>{"HudBar.ScreenAction(0)"}));
  FinishShow();
  Log().clear();
  panel->Hide();
  EXPECT_EQ(Log(), (std::vector<std::string>{"HudBar.ScreenAction(1)"}));
}

TEST_F(HUDAniBaseTest, TheFirstTutorialKeepsTheHudAsItIs) {
  Open<PopupA>();
  context.runningTutorial = "1";
  Log().clear();
  HudPanel* panel = Open<HudPanel>();
  FinishShow();
  panel->Hide();
  for (const std::string& call : Log()) EXPECT_FALSE(call.starts_with("Hud")) << call;
}

}  // namespace
