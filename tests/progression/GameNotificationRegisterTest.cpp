/*
 * Checks how a single badge turns an entry of the notification model into a visible or hidden dot.
 * The fixture creates the model first, so the entries exist when a badge looks for them. A badge
 * binds either at creation, when awakeRegit is set, or later through Init, and from then on shows
 * the entry's value unless a running tutorial mutes it. The last test reaches the same binding
 * through the plus widget.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/GameNotificationRegister.h"
#include "tests/support/PlayerFixture.h"
#include "village/InGameAddSlot.h"

// A red dot that follows one entry of the red-dot model.

namespace {

class GameNotificationRegisterTest : public PlayerFixture {
 protected:
  GameNotificationRegisterTest() { root.GameNotification().Create(); }

  // A badge built as a template builds it: its settings are in place when it is created.
  GameNotificationRegister& Badge(bool awake, NotificationCategory category, int target = -1,
                                  bool tutorialOff = true) {
    // The inner root is the new object, not the fixture's GameRoot. Registering the same path
    // again has to replace the earlier template, since one test builds two badges with different
    // settings.
    h.catalog().RegisterTemplate("Test/Badge", "Badge", [=](engine::GameObject& root) {
      auto dot = engine::GameObject::Create("Dot", &root.transform());
      auto& badge = root.AddComponent<GameNotificationRegister>();
      badge.awakeRegit = awake;
      badge.category = category;
      badge.targetIdx = target;
      badge.tutorialOff = tutorialOff;
      badge.redDot = dot;
    });
    return *h.catalog().BuildNow("Test/Badge", nullptr)->GetComponent<GameNotificationRegister>();
  }
  // The lookup result is dereferenced unchecked, so pass only a category and target for which
  // Create made an entry.
  engine::rx::ReactiveProperty<bool>& Entry(NotificationCategory category, int target) {
    return root.GameNotification().GetData(category, target, -1)->on;
  }
  // The string is written before the property, so listeners woken by the property already find the
  // new tutorial state.
  void Tutorial(bool running) {
    tutorial->active = running ? "5" : "";
    root.TutorialSystem().IsActiveTutoProperty.Value(running);
  }

  engine::testing::Harness h;
};

TEST_F(GameNotificationRegisterTest, ABadgeBoundByInitFollowsItsEntryAndLeavesTheDotAsPlacedBefore) {
  GameNotificationRegister& badge = Badge(false, NotificationCategory::HeroGacha);
  // The entry is switched on while the badge is unbound. The dot is visible because it was created
  // active, and Init then takes over the entry's current value, also on.
  Entry(NotificationCategory::HeroGacha, 102).Value(true);
  EXPECT_TRUE(badge.redDot->activeSelf());
  badge.Init(102, -1);
  EXPECT_TRUE(badge.redDot->activeSelf());
  Entry(NotificationCategory::HeroGacha, 102).Value(false);
  EXPECT_FALSE(badge.redDot->activeSelf());
  // Bound anew: the earlier entry no longer drives the dot.
  badge.Init(101, -1);
  Entry(NotificationCategory::HeroGacha, 102).Value(true);
  EXPECT_FALSE(badge.redDot->activeSelf());
  Entry(NotificationCategory::HeroGacha, 101).Value(true);
  EXPECT_TRUE(badge.redDot->activeSelf());
  // Without an entry the dot is left as it is.
  badge.Init(555, -1);
  EXPECT_TRUE(badge.redDot->activeSelf());
}

TEST_F(GameNotificationRegisterTest, ABadgeBoundAtCreationKeepsItsEntryWhateverInitSays) {
  Entry(NotificationCategory::SlotOpen, -1).Value(true);
  GameNotificationRegister& badge = Badge(true, NotificationCategory::SlotOpen);
  EXPECT_TRUE(badge.redDot->activeSelf());
  // Init stores the new target 7 but does not bind again: switching off the entry for target -1
  // still hides the dot.
  badge.Init(7, 3);
  EXPECT_EQ(badge.targetIdx, 7);
  Entry(NotificationCategory::SlotOpen, -1).Value(false);
  EXPECT_FALSE(badge.redDot->activeSelf());
}

TEST_F(GameNotificationRegisterTest, WhileATutorialRunsTheDotHidesUnlessTheBadgeIgnoresTutorials) {
  Entry(NotificationCategory::Lab, -1).Value(true);
  Tutorial(true);
  GameNotificationRegister& muted = Badge(true, NotificationCategory::Lab);
  // The final false clears tutorialOff, so this badge keeps showing its entry while the other one
  // is muted.
  GameNotificationRegister& loud = Badge(true, NotificationCategory::Lab, -1, false);
  EXPECT_FALSE(muted.redDot->activeSelf());
  EXPECT_TRUE(loud.redDot->activeSelf());
  // Switching the entry off and on sends a fresh true during the tutorial, which must not reveal
  // the muted dot.
  Entry(NotificationCategory::Lab, -1).Value(false);
  Entry(NotificationCategory::Lab, -1).Value(true);
  EXPECT_FALSE(muted.redDot->activeSelf());
  // The entry does not change here, so the badge has to react to the end of the tutorial itself
  // and show the value the entry already has.
  Tutorial(false);
  EXPECT_TRUE(muted.redDot->activeSelf());
  Tutorial(true);
  EXPECT_FALSE(muted.redDot->activeSelf());
  EXPECT_TRUE(loud.redDot->activeSelf());
}

TEST_F(GameNotificationRegisterTest, ThePlusWidgetBindsItsDotToTheFacilityAndGreysItsPictures) {
  h.catalog().RegisterTemplate(
      "Test/AddSlot", "AddSlot",
      [](engine::GameObject& root) {
        auto& widget = root.AddComponent<InGameAddSlot>();
        auto button = engine::GameObject::CreateUI("Plus", &root.transform());
        widget.enableImgs.push_back(&button->AddComponent<engine::ui::Image>());
        widget.plusBtn = &button->AddComponent<engine::ui::Button>();
        widget.garyScaleMat = std::make_shared<engine::Material>();
        auto dot = engine::GameObject::Create("Dot", &root.transform());
        auto& badge = root.AddComponent<GameNotificationRegister>();
        // awakeRegit and the target stay at their defaults, leaving the binding to the widget's
        // Init.
        badge.category = NotificationCategory::HeroGacha;
        badge.redDot = dot;
        widget.notiRegister = &badge;
      },
      true);
  InGameAddSlot& widget = *h.catalog().BuildNow("Test/AddSlot", nullptr)->GetComponent<InGameAddSlot>();
  // The dot is created active; hiding it first proves that Init(101) is what lights it from the
  // entry of target 101.
  widget.notiRegister->redDot->SetActive(false);
  Entry(NotificationCategory::HeroGacha, 101).Value(true);
  widget.Init(101);
  EXPECT_TRUE(widget.notiRegister->redDot->activeSelf());

  widget.SetBtnEnable(false);
  EXPECT_EQ(widget.enableImgs[0]->material, widget.garyScaleMat);
  widget.SetBtnEnable(true);
  // Enabling removes the grey material altogether, leaving null as the image's material.
  EXPECT_EQ(widget.enableImgs[0]->material, nullptr);
  int taps = 0;
  // The handler is assigned after Init and is still reached, so the button looks it up at the time
  // of the click.
  widget.OnClick = [&] { ++taps; };
  widget.plusBtn->onClick.Invoke();
  EXPECT_EQ(taps, 1);
}

}  // namespace
