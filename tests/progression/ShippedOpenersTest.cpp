/*
 * Boots the whole game from a returning player's save and follows its buttons to the screens they
 * open. Screens appear some frames after they are asked for, so each test steps the game until the
 * wanted one is visible, with a time limit in seconds, and only then presses or checks anything.
 * The screens are looked up through the running game's root, which the set-up must have booted
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameRoot.h"
#include "data/player/IUserDataMode.h"
#include "data/player/QuestData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Quest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "progression/PopupAchievement.h"
#include "progression/PopupPremiumPack.h"
#include "progression/PopupquestDetail.h"
#include "screens/HUDBottom.h"
#include "screens/HUDQuestComponenet.h"
#include "screens/HudRight.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "village/InGameFocusArrow.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

// The ways to the quest detail and to the achievements, in the game exactly as it ships: the app's
// entries and content, no hook or double installed by the test.

namespace {

using Kestovar::testing::BootFromSave;
using Kestovar::testing::ReturningPlayersSave;
using Kestovar::testing::ShippedOptions;

// Looked up on each call, since every test runs a game of its own; usable only while one exists.
GameRoot& Root() {
  return *GameRoot::Instance();
}

// Null both for a screen that was never opened and for one that is loaded but hidden, so a
// non-null result means it is active in the scene.
template <class T>
T* Shown() {
  T* screen = Root().UISystem().GetUI<T>();
  return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
}

class ShippedOpenersTest : public ::testing::Test {
 protected:
  // The save is made by a first run of its own, before this test's game exists.
  void SetUp() override {
    const std::string saved = ReturningPlayersSave();
    game = std::make_unique<GameHarness>(ShippedOptions());
    // A fatal failure here makes gtest skip the test body, so the tests can count on a loaded
    // game.
    ASSERT_TRUE(BootFromSave(*game, saved));
  }
  // The bottom pager's quest widget, once it is shown.
  HUDQuestComponenet* Widget() {
    HUDQuestComponenet* quest = nullptr;
    // The outcome of the wait is not passed on: after five seconds the result of the last look is
    // returned, so callers check it for null.
    game->StepUntil(
        [&] {
          HUDBottom* bottom = Shown<HUDBottom>();
          quest = bottom ? bottom->questBtn.get() : nullptr;
          return quest && quest->gameObject().activeInHierarchy();
        },
        5);
    return quest;
  }
  std::unique_ptr<GameHarness> game;
};

TEST_F(ShippedOpenersTest, TheQuestWidgetsInfoButtonShowsTheCurrentQuestInDetail) {
  HUDQuestComponenet* widget = Widget();
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->questInfoBtn);
  // The info button must be separate from the progress and reward buttons, or pressing it could do
  // their work as well.
  EXPECT_NE(widget->questInfoBtn.get(), widget->questProgBtn.get());
  EXPECT_NE(widget->questInfoBtn.get(), widget->questRewardBtn.get());
  // Read before the click, to compare with the popup and, at the end, with the record itself.
  const int order = Root().UserData().CurMode->QuestData()->CurQuestOrder;
  widget->questInfoBtn->onClick.Invoke();
  PopupquestDetail* detail = nullptr;
  // The condition also stores the screen it finds, so the pointer is set once the wait succeeds.
  ASSERT_TRUE(game->StepUntil([&] { return (detail = Shown<PopupquestDetail>()) != nullptr; }, 3));
  EXPECT_EQ(detail->questOrder, order);
  ASSERT_NE(detail->td, nullptr);
  EXPECT_EQ(detail->td->quest_order(), order);
  // Nothing claimed by opening it.
  EXPECT_EQ(Root().UserData().CurMode->QuestData()->CurQuestOrder, order);
}

TEST_F(ShippedOpenersTest, TheShortcutArrowsHideWhileATutorialRuns) {
  HUDQuestComponenet* widget = Widget();
  ASSERT_NE(widget, nullptr);
  widget->questInfoBtn->onClick.Invoke();
  PopupquestDetail* detail = nullptr;
  ASSERT_TRUE(game->StepUntil([&] { return (detail = Shown<PopupquestDetail>()) != nullptr; }, 3));
  HUDBottom* bottom = Root().UISystem().GetUI<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  engine::Transform* target = bottom->GetFarmBtnPos();
  ASSERT_NE(target, nullptr);
  detail->ShowQuestFocusArrow(target, 80, false);
  InGameFocusArrow* arrow = nullptr;
  // The arrow turns up under its target some frames after the request, so it is searched for among
  // the target's children.
  ASSERT_TRUE(game->StepUntil(
      [&] { return (arrow = target->gameObject().GetComponentInChildren<InGameFocusArrow>()) != nullptr; },
      3));
  ASSERT_FALSE(arrow->arrowObjArr.empty());
  // Judged by the arrow's parts: one active part is enough to count as shown.
  auto shown = [&] {
    for (const auto& part : arrow->arrowObjArr)
      if (part && part->activeSelf()) return true;
    return false;
  };
  EXPECT_TRUE(shown());
  // No frame is stepped before the check, so the arrow has to react to the change of the property
  // itself and not to a later update.
  Root().TutorialSystem().IsActiveTutoProperty.Value(true);
  EXPECT_FALSE(shown());
  Root().TutorialSystem().IsActiveTutoProperty.Value(false);
  EXPECT_TRUE(shown());
}

TEST_F(ShippedOpenersTest, TheRightColumnsAchievementButtonOpensTheAchievements) {
  HudRight* right = nullptr;
  ASSERT_TRUE(game->StepUntil([&] { return (right = Shown<HudRight>()) != nullptr; }, 5));
  ASSERT_TRUE(right->achievementObj);
  EXPECT_TRUE(right->achievementObj->activeSelf());
  right->achievementBtn->onClick.Invoke();
  EXPECT_TRUE(game->StepUntil([&] { return Shown<PopupAchievement>() != nullptr; }, 3));
  // The icon must follow at once in both directions, while the achievements are still open.
  right->ShowRightIcon(false);
  EXPECT_FALSE(right->achievementObj->activeSelf());
  right->ShowRightIcon(true);
  EXPECT_TRUE(right->achievementObj->activeSelf());
}

TEST_F(ShippedOpenersTest, ThePremiumOffersPanelClosesAtTheNextTouchOfTheVillage) {
  // Opened directly, without going through the pass popup.
  Root().UISystem().OpenUI<PopupPremiumPack>();
  PopupPremiumPack* pack = nullptr;
  ASSERT_TRUE(game->StepUntil([&] { return (pack = Shown<PopupPremiumPack>()) != nullptr; }, 3));
  auto* village = Root().InGameSystem().GetInGame<InGameTycoon>();
  ASSERT_NE(village, nullptr);
  PanAndZoom* camera = village->ingameCamera.get();
  ASSERT_NE(camera, nullptr);
  pack->infoBtn->onClick.Invoke();
  EXPECT_TRUE(pack->infoObj->activeSelf());
  // Raises the village camera's touch event in place of a real touch. The info panel must be
  // closed by that event alone, as nothing else is pressed and no frame passes.
  camera->onStartEveryTouch.Invoke();
  EXPECT_FALSE(pack->infoObj->activeSelf());
  pack->infoBtn->onClick.Invoke();
  EXPECT_TRUE(pack->infoObj->activeSelf()) << "and opens again";
}

}  // namespace
