/*
 * Checks how a full-screen panel ties its show to the camera. With a camera in the context the
 * panel stays in Showing until the test runs the camera's focusEnd callback, and hiding zooms out
 * again unless the panel keeps the focus. Without a camera the show goes ahead unprompted.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "tests/ui/UITestBed.h"
#include "ui/FullScreenUI.h"
#include "ui/UISystem.h"

using namespace uitest;
using Kestovar::UIBase;

namespace {

using FullScreenUITest = UITestBed;

TEST_F(FullScreenUITest, TheShowWaitsForTheCameraFocusToEnd) {
  context.camera = &camera;
  FullPanel* panel = Open<FullPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->manualAnimator);
  ASSERT_TRUE(camera.focusEnd);
  h.StepSeconds(1);
  EXPECT_EQ(panel->showPhase(), UIBase::ShowPhase::Showing);
  EXPECT_FALSE(panel->BGImg->enabled());
  EXPECT_TRUE(lockScreen->activeSelf());

  // A full second of stepping has not moved the show on; this call takes the screenshot that
  // becomes the BGImg texture and lets the animation run.
  camera.focusEnd();
  EXPECT_EQ(camera.screenshots, 1);
  EXPECT_TRUE(panel->BGImg->enabled());
  EXPECT_TRUE(panel->BGImg->texture);
  FinishShow();
  EXPECT_EQ(panel->showPhase(), UIBase::ShowPhase::Shown);
  EXPECT_FALSE(lockScreen->activeSelf());
  h.StepSeconds(0.3);
  EXPECT_TRUE(panel->closeBtn->interactable());

  panel->Hide();
  // No step follows Hide(), so the picture is dropped when the hide starts, not when its animation
  // ends.
  EXPECT_FALSE(panel->BGImg->enabled());
  EXPECT_FALSE(panel->BGImg->texture);
  EXPECT_EQ(camera.focusOuts, 1);
}

TEST_F(FullScreenUITest, APanelThatKeepsTheFocusDoesNotZoomOut) {
  context.camera = &camera;
  FullPanel* panel = Open<FullPanel>();
  camera.focusEnd();
  FinishShow();
  panel->focusOutNoWhenHide = true;
  panel->Hide();
  EXPECT_EQ(camera.focusOuts, 0);
}

// Without a game mode or camera nothing would ever report the focus end.
TEST_F(FullScreenUITest, WithoutACameraTheShowStartsAtOnce) {
  FullPanel* panel = Open<FullPanel>();
  ASSERT_NE(panel, nullptr);
  FinishShow();
  EXPECT_EQ(panel->showPhase(), UIBase::ShowPhase::Shown);
  EXPECT_FALSE(panel->BGImg->enabled());
  h.StepSeconds(0.3);
  EXPECT_TRUE(panel->closeBtn->interactable());
  EXPECT_TRUE(ui.backButtonEnable);
  panel->Hide();
  FinishHide();
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

}  // namespace
