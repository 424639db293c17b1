/*
 * Checks when a button counts a click, driven by simulated pointer input. Each test builds a fresh
 * scene with one canvas and one button whose listener counts clicks, then presses, moves and
 * releases with a step after each, so that every change is handled in its own frame.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::testing::Harness;

namespace {

struct ButtonScene {
  // The harness must stay the first member: the canvas and the button are created in its world and
  // need it to exist.
  Harness h;
  Canvas& canvas = MakeCanvas("C", "Default", 0);
  Button& button = MakeButton("Button", canvas);
  int clicks = 0;
  ButtonScene() {
    // The listener captures this, so the scene object must not be copied or moved after
    // construction.
    button.onClick.AddListener([this] { ++clicks; });
    h.Step();
  }
};

}  // namespace

TEST(ButtonTest, ClickFiresOnceOnPressAndReleaseInside) {
  ButtonScene s;
  EXPECT_TRUE(s.h.Tap("C/Button"));
  EXPECT_EQ(s.clicks, 1);
  s.h.PointerDown({540, 960});
  s.h.Step();
  EXPECT_EQ(s.clicks, 1);   // not on press
  s.h.PointerMove({560, 970});
  s.h.Step();
  s.h.PointerUp({560, 970});
  s.h.Step();
  EXPECT_EQ(s.clicks, 2);
  s.h.Step(3);
  EXPECT_EQ(s.clicks, 2);
}

TEST(ButtonTest, ReleaseOutsideDoesNotClick) {
  ButtonScene s;
  s.h.PointerDown({540, 960});
  s.h.Step();
  // The pointer leaves the button while held, so the release no longer lands on it and the press
  // is dropped.
  s.h.PointerMove({900, 300});
  s.h.Step();
  s.h.PointerUp({900, 300});
  s.h.Step();
  EXPECT_EQ(s.clicks, 0);
  // A press outside released inside does not click either.
  s.h.PointerDown({900, 300});
  s.h.Step();
  s.h.PointerUp({540, 960});
  s.h.Step();
  EXPECT_EQ(s.clicks, 0);
}

TEST(ButtonTest, NonInteractableIgnoresThePointerButCodeMayInvoke) {
  ButtonScene s;
  s.button.interactable(false);
  EXPECT_FALSE(s.h.Tap("C/Button"));
  EXPECT_EQ(s.clicks, 0);
  // Invoke goes straight to the listeners and does not ask whether the button is interactable.
  s.button.onClick.Invoke();
  EXPECT_EQ(s.clicks, 1);

  s.button.interactable(true);
  CanvasGroup& group = s.canvas.gameObject().AddComponent<CanvasGroup>();
  // A group on the canvas disables the buttons below it although their own flag is still true.
  group.interactable = false;
  EXPECT_FALSE(s.button.IsInteractable());
  s.h.TapScreen({540, 960});
  EXPECT_EQ(s.clicks, 1);
  group.interactable = true;
  s.h.TapScreen({540, 960});
  EXPECT_EQ(s.clicks, 2);
}

TEST(ButtonTest, InteractabilityStopsAtAGroupIgnoringItsParents) {
  ButtonScene s;
  s.canvas.gameObject().AddComponent<CanvasGroup>().interactable = false;
  CanvasGroup& own = s.button.gameObject().AddComponent<CanvasGroup>();
  // The button's own group cuts off the canvas group above it, but its own interactable flag still
  // applies.
  own.ignoreParentGroups = true;
  EXPECT_TRUE(s.button.IsInteractable());
  own.interactable = false;
  EXPECT_FALSE(s.button.IsInteractable());
}

TEST(ButtonTest, DisabledOrHiddenButtonsDoNotClick) {
  ButtonScene s;
  s.button.enabled(false);
  s.h.TapScreen({540, 960});
  EXPECT_EQ(s.clicks, 0);
  s.button.enabled(true);
  s.button.gameObject().SetActive(false);
  // Tap reports false for a button on an inactive object; once the object is active again the same
  // call clicks.
  EXPECT_FALSE(s.h.Tap("C/Button"));
  EXPECT_EQ(s.clicks, 0);
  s.button.gameObject().SetActive(true);
  EXPECT_TRUE(s.h.Tap("C/Button"));
  EXPECT_EQ(s.clicks, 1);
}
