/*
 * Runs the hero arrival and era toasts through their animations and checks what they show and when
 * they end. The arrival toast plays its show, then its hide, and on leaving the hide opens a
 * second toast with the hero card, which flies off by itself. The tests step by the toasts' own
 * length constants plus a small margin, so they follow changes in those lengths. The last test
 * repeats the run with the game's time scale at zero.
 */
#include "ui/popups/PopupToastHeroAdvent.h"

#include <gtest/gtest.h>

#include "data/player/EraData.h"
#include "data/tables/Era.h"
#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/popups/SharedPopupsFixture.h"
#include "ui/popups/PopupToastHeroReward.h"
#include "ui/popups/PopupToastNextEraStart.h"
#include "ui/popups/PopupToastmessage.h"

namespace {

using Kestovar::PopupToastHeroAdvent;
using Kestovar::PopupToastHeroReward;
using Kestovar::PopupToastmessage;
using Kestovar::PopupToastNextEraStart;

class SpecialToastTest : public SharedPopupsFixture {
 protected:
  SpecialToastTest() {
    // The arrival line is built in two lookups: the hero's name key gives Aria, which then
    // replaces {0}.
    Text("str_hero_appear", "{0} has arrived!");
    Text("hero_name_7", "Aria");
    Text("str_era_start_toast", "The {0} begins");
    Text("era_name_2", "Bronze Age");
    Hero(7, 2, "hero_name_7");
  }
};

TEST_F(SpecialToastTest, HeroAdventShowsTheArrivalThenOpensTheCardOnLeavingHide) {
  int closed = 0;
  PopupToastHeroAdvent* toast =
      Open<PopupToastHeroAdvent>([](PopupToastHeroAdvent& t) { t.Init(7); }, [&] { ++closed; });
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->nameText->text(), "Aria has arrived!");
  h.StepSeconds(PopupToastHeroAdvent::kShowLength + 0.1);
  // The show has ended but the hide has not, so the card must not be open yet.
  EXPECT_EQ(ui.GetUI<PopupToastHeroReward>(), nullptr);
  EXPECT_TRUE(toast->gameObject().activeSelf());
  h.StepSeconds(PopupToastHeroAdvent::kHideLength + 0.1);
  EXPECT_FALSE(toast->gameObject().activeSelf());
  EXPECT_EQ(closed, 1);
  // Gives the card a couple of frames to open after the arrival toast has gone.
  h.Step(2);
  auto* card = ui.GetUI<PopupToastHeroReward>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->gameObject().activeSelf());
  EXPECT_EQ(card->heroName->text(), "Aria");
  // The card flies off and the card toast ends.
  h.StepSeconds(PopupToastHeroReward::kFlyEventTime + card->flyingDuration + 0.2);
  EXPECT_FALSE(card->gameObject().activeSelf());
  EXPECT_EQ(Errors(), 0);
}

TEST_F(SpecialToastTest, AReusedHeroAdventOpensOneCardPerArrival) {
  Open<PopupToastHeroAdvent>([](PopupToastHeroAdvent& t) { t.Init(7); });
  h.StepSeconds(PopupToastHeroAdvent::kShowLength + PopupToastHeroAdvent::kHideLength + 0.3);
  int cards = 0;
  auto* card = ui.GetUI<PopupToastHeroReward>();
  ASSERT_NE(card, nullptr);
  // Long enough for the first card to leave, so the count below starts from an inactive card.
  h.StepSeconds(2);
  ui.OpenUI<PopupToastHeroAdvent>([](PopupToastHeroAdvent& t) { t.Init(7); });
  h.Step();
  for (int i = 0; i < 200; ++i) {
    const bool before = card->gameObject().activeSelf();
    h.Step();
    // Counts the frames on which the card turns from inactive to active. Over 200 frames, a
    // callback left from the first arrival would open it a second time and raise the count above
    // one.
    if (!before && card->gameObject().activeSelf()) ++cards;
  }
  EXPECT_EQ(cards, 1);
}

TEST_F(SpecialToastTest, NextEraStartNamesTheCurrentEraAndHidesAfterItsAnimation) {
  auto era = std::make_shared<Kestovar::EraData>();
  era->idx(2);
  era->name("era_name_2");
  AddRow<Kestovar::Era>(era, "2");
  stage().EraState->CurrentEra = 2;
  // Era 2 uses sprite 23. Its neighbours 22 and 24 are installed too, so an index wrong by one
  // would find a sprite and fail on the name instead of on null.
  InstallSprites({}, {"22", "23", "24"});
  PopupToastNextEraStart* toast = Open<PopupToastNextEraStart>([](PopupToastNextEraStart& t) { t.Init(); });
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->message->text(), "The Bronze Age begins");
  ASSERT_NE(toast->icon->sprite(), nullptr);
  EXPECT_EQ(toast->icon->sprite()->name, "23");
  h.StepSeconds(PopupToastNextEraStart::kShowLength + PopupToastNextEraStart::kHideLength + 0.2);
  EXPECT_FALSE(toast->gameObject().activeSelf());
  // Back in the starting state, so that the next opening plays from the beginning.
  EXPECT_EQ(toast->curAnim->CurrentState(0).name, "Init");
}

// A paused game (time scale 0, as while a popup holds the battle) does not hold the toasts: each one
// still runs its animation to the end and hides.
TEST_F(SpecialToastTest, TheToastsRunToTheirEndWhileTheGameIsPaused) {
  // The destructor restores the time scale even when an assertion returns early; otherwise later
  // tests in the same process would run paused.
  struct Paused {
    Paused() { engine::Time::timeScale(0); }
    ~Paused() { engine::Time::timeScale(1); }
  } paused;
  PopupToastmessage* line = Open<PopupToastmessage>([](PopupToastmessage& t) { t.ShowToast("x"); });
  PopupToastHeroAdvent* advent = Open<PopupToastHeroAdvent>([](PopupToastHeroAdvent& t) { t.Init(7); });
  PopupToastNextEraStart* era = Open<PopupToastNextEraStart>([](PopupToastNextEraStart& t) { t.Init(); });
  // The three toasts are different types and are open at the same time, so none replaces another.
  ASSERT_TRUE(line && advent && era);
  // The arrival and the era toast are the longest.
  h.StepSeconds(PopupToastHeroAdvent::kShowLength + PopupToastHeroAdvent::kHideLength + 0.2);
  EXPECT_FALSE(line->gameObject().activeSelf());
  EXPECT_FALSE(advent->gameObject().activeSelf());
  EXPECT_FALSE(era->gameObject().activeSelf());
  // The card the arrival opens flies off as well.
  auto* card = ui.GetUI<PopupToastHeroReward>();
  ASSERT_NE(card, nullptr);
  h.StepSeconds(PopupToastHeroReward::kFlyEventTime + card->flyingDuration + 0.2);
  EXPECT_FALSE(card->gameObject().activeSelf());
}

}  // namespace
