/*
 * Checks the steps that reveal a HUD button by flying a copy of it onto the real one. The HUD
 * screens are loaded first; a setup then hands the step its copy, and the test follows the
 * button's face, the copy's position and the end of the step through time. The real face stays
 * hidden until the copy arrives, and the step ends a little later, after the copy has settled. The
 * step with two right-hand buttons runs two such flights at once and has to end once for both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/HUDLeft.h"
#include "screens/HudRight.h"
#include "tests/tutorial/SceneStepBed.h"
#include "tutorial/TutorialEntityAdsFreeIconOpen.h"
#include "tutorial/TutorialEntityDailyQuestOpen.h"
#include "tutorial/TutorialEntityPackageOpen.h"
#include "tutorial/TutorialEntityRightButtonOpen.h"

// The HUD reveal steps whose button copy pops up and flies onto the real button.

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;

class TutorialHudFlyStepsTest : public SceneStepBed {
 protected:
  // The base set-up comes first because it prepares the harness and the root used here. Frames of
  // 0.01 s let the tests bracket an arrival within a few hundredths of a second. A failed ASSERT
  // here makes gtest skip the test body, so the bodies use both pointers unchecked.
  void SetUp() override {
    SceneStepBed::SetUp();
    h.SetFixedDelta(0.01);
    right = Load<HudRight>();
    left = Load<HUDLeft>();
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
  }
  // A copy on the step's own object, shown while the step runs.
  static engine::ui::RectTransform* Copy(TutorialEntity& step, const std::string& name) {
    auto copy = engine::GameObject::CreateUI(name, &step.transform());
    // An offset other than zero lets the tests tell a step that moves its copy to the centre from
    // one that leaves it where it was laid out.
    copy->rectTransform()->anchoredPosition({40, -25});
    step.activeList.emplace_back(copy.get());
    return copy->rectTransform();
  }
  // A button's face is its first child. It counts as shown when both the button and that child are
  // active; a null or childless button gives false.
  static bool Face(engine::GameObject* button) {
    return button && button->activeSelf() && button->transform().childCount() > 0 &&
           button->transform().GetChild(0)->gameObject().activeSelf();
  }
  // Drops the current tutorial and starts it again, so that a loop can run another step in the
  // same test.
  void Again() {
    Skip();
    root.TutorialSystem().InitTuto("2");
  }

  // Counts since the beginning of the test, so callers compare with a count taken before the step.
  int RewardSounds() const {
    const auto& played = sound->played;
    return static_cast<int>(std::count(played.begin(), played.end(), "effect_vorel_get_reward"));
  }

  HudRight* right = nullptr;
  HUDLeft* left = nullptr;
};

TEST_F(TutorialHudFlyStepsTest, EachCopyPopsFliesOntoItsButtonAndShowsTheFaceBeforeTheSettle) {
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind == 0 ? "ad-free" : kind == 1 ? "daily quest" : "package");
    engine::ui::RectTransform* copy = nullptr;
    auto face = [&]() -> bool {
      if (kind == 0) return Face(&right->adFreeBtn->gameObject());
      if (kind == 1) {
        auto* button = left->questDailyBtn.get();
        // The daily quest button has one more condition: its own image must be enabled as well as
        // its first child being active.
        auto* image = button ? button->GetComponent<engine::ui::Image>() : nullptr;
        return image && image->enabled() && Face(&button->gameObject());
      }
      return Face(right->packageObj.get());
    };
    engine::Transform* target = kind == 0   ? right->GetNoadsTrans()
                                : kind == 1 ? left->GetDailyQuestBtnTrans()
                                            : right->GetPackageTrans();
    ASSERT_NE(target, nullptr);
    if (kind == 0)
      Run<TutorialEntityAdsFreeIconOpen>(
          [&](TutorialMapBuilder&, TutorialEntityAdsFreeIconOpen& s) { s.trans = copy = Copy(s, "Copy"); });
    else if (kind == 1)
      Run<TutorialEntityDailyQuestOpen>(
          [&](TutorialMapBuilder&, TutorialEntityDailyQuestOpen& s) { s.trans = copy = Copy(s, "Copy"); });
    else
      Run<TutorialEntityPackageOpen>(
          [&](TutorialMapBuilder&, TutorialEntityPackageOpen& s) { s.trans = copy = Copy(s, "Copy"); });
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(face());
    // The step has replaced the laid-out (40, -25) by the centre and shrunk the copy to nothing,
    // so it pops up from there.
    EXPECT_EQ(copy->anchorMin(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(copy->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_FLOAT_EQ(copy->localScale().x, 0);
    // The arrival lies between 0.97 and 1.03 s. At that point the face is shown with the copy on
    // top of it, but the step runs on until the settle is over, by 1.33 s at the latest.
    h.StepSeconds(0.97);
    EXPECT_FALSE(face());
    h.StepSeconds(0.06);
    EXPECT_TRUE(face());
    EXPECT_NEAR(copy->position().x, target->position().x, 0.5f);
    EXPECT_NEAR(copy->position().y, target->position().y, 0.5f);
    EXPECT_FALSE(Finished());
    h.StepSeconds(0.3);
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(face());
    Again();
  }
}

// At double speed 0.6 s are 1.2 s of game time, too short for the flight, and 0.7 s are 1.4 s,
// long enough. On unscaled time the step would still be running at the second check.
TEST_F(TutorialHudFlyStepsTest, TheFlightRunsOnGameTime) {
  h.SetTimeScale(2);
  h.Step();
  Run<TutorialEntityAdsFreeIconOpen>(
      [&](TutorialMapBuilder&, TutorialEntityAdsFreeIconOpen& s) { s.trans = Copy(s, "Copy"); });
  h.StepSeconds(0.6);
  EXPECT_FALSE(Finished());
  h.StepSeconds(0.1);
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialHudFlyStepsTest, BothRightButtonsFlyFromWhereTheyAreLaidOutAndTheStepEndsOnce) {
  engine::ui::RectTransform *piggy = nullptr, *shop = nullptr;
  Run<TutorialEntityRightButtonOpen>([&](TutorialMapBuilder&, TutorialEntityRightButtonOpen& s) {
    // The field noads takes the copy whose face appears on piggyBtn.
    s.noads = piggy = Copy(s, "Piggy");
    s.shop = shop = Copy(s, "Shop");
  });
  EXPECT_FALSE(Face(&right->piggyBtn->gameObject()));
  EXPECT_FALSE(Face(&right->shopBtn->gameObject()));
  h.StepSeconds(0.05);
  // Unlike the single-button steps, this one leaves its copies at their laid-out offset during the
  // short wait, and they set off from there.
  EXPECT_EQ(piggy->anchoredPosition(), (engine::Vector2{40, -25}));
  EXPECT_EQ(shop->anchoredPosition(), (engine::Vector2{40, -25}));
  h.StepSeconds(1.4);
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(Face(&right->piggyBtn->gameObject()));
  EXPECT_TRUE(Face(&right->shopBtn->gameObject()));
}

TEST_F(TutorialHudFlyStepsTest, EachRightButtonFlightPlaysTheRewardSoundOnceWhenItCompletes) {
  const int before = RewardSounds();
  Run<TutorialEntityRightButtonOpen>([&](TutorialMapBuilder&, TutorialEntityRightButtonOpen& s) {
    s.noads = Copy(s, "Piggy");
    s.shop = Copy(s, "Shop");
  });
  // Both flights start a frame after the 0.05 s wait and last 1.3 s.
  h.StepSeconds(1.3);
  // By the comment above, the flights end at about 0.05 + 0.01 + 1.3 = 1.36 s, so nothing has
  // sounded at 1.3 s and both have at 1.4 s.
  EXPECT_EQ(RewardSounds(), before);
  h.StepSeconds(0.1);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(RewardSounds(), before + 2);
  // Two idle seconds after the end would expose a sound that is played again.
  h.StepSeconds(2);
  EXPECT_EQ(RewardSounds(), before + 2);
}

// Both copy fields stay unset. With nothing to fly, the step has to show the faces itself and end
// within 0.1 s, or the tutorial would stop here.
TEST_F(TutorialHudFlyStepsTest, RightButtonsWithoutCopiesShowTheirFacesAndTheStepEnds) {
  Run<TutorialEntityRightButtonOpen>();
  h.StepSeconds(0.1);
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(Face(&right->piggyBtn->gameObject()));
  EXPECT_TRUE(Face(&right->shopBtn->gameObject()));
}

}  // namespace
}  // namespace tuttest
