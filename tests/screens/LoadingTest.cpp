/*
 * Checks the loading overlay: which art and form it shows, its black cover, and its ways of going
 * away. Hide takes a flag and a delay: true with 0 is at once, true with a delay waits two seconds
 * of game time, and false fades out frame by frame. A Show or ShowBlack that comes while a hide is
 * pending must cancel it, since a new wait has begun. The tests step time through the harness, so
 * the frame counts and alpha values are exact.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/Loading.h"

namespace {

struct LoadingTest : ::testing::Test {
  LoadingTest() {
    auto object = engine::GameObject::CreateUI("Loading");
    overlay = &Loading::Build(*object);
    object->SetActive(false);
  }
  ~LoadingTest() override { Kestovar::Config::SetInstance(nullptr); }
  // The overlay's own flag and the object's active state must agree; a hide that changed just one
  // of them would count as not shown.
  bool Shown() const { return overlay->isShow && overlay->gameObject().activeSelf(); }
  static bool On(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }
  float Alpha() const { return overlay->group->alpha; }

  // Members are built in this order and destroyed in reverse, so the harness is there before the
  // game root and outlives it.
  engine::testing::Harness h;
  // Holds the game type the overlay reads.
  GameRoot root;
  Loading* overlay = nullptr;
};

struct ShowCase {
  const char* name;
  GameType type;
  bool worldTranslate;
  bool normalArt, eventArt, fullScreen, spinner;
};

// The cases vary two independent things: the game type picks the event or the normal art, and
// worldTranslate picks the full screen or the spinner.
class LoadingShowTest : public LoadingTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(LoadingShowTest, ShowsTheArtOfTheGameTypeAndTheFormAskedFor) {
  const ShowCase& c = GetParam();
  root.CurGameType = c.type;
  // Starts from a black and half-faded overlay, so the checks show that Show resets the cover and
  // the alpha and does not rely on a fresh state.
  overlay->ShowBlack();
  overlay->group->alpha = 0.3f;
  overlay->Show(c.worldTranslate);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(On(overlay->normalSpriteRoot), c.normalArt);
  EXPECT_EQ(On(overlay->eventSpriteRoot), c.eventArt);
  EXPECT_EQ(On(overlay->FullScreen), c.fullScreen);
  EXPECT_EQ(On(overlay->Spinner), c.spinner);
  EXPECT_FALSE(On(overlay->blackScreen)) << "a show takes the black cover away";
  EXPECT_FALSE(overlay->isBlack);
  EXPECT_EQ(Alpha(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    GameTypesAndForms, LoadingShowTest,
    ::testing::Values(ShowCase{"EventModeChange", GameType::Event, true, false, true, true, false},
                      ShowCase{"EventWait", GameType::Event, false, false, true, false, true},
                      ShowCase{"MainModeChange", GameType::Main, true, true, false, true, false},
                      ShowCase{"MainWait", GameType::Main, false, true, false, false, true},
                      ShowCase{"TutorialWait", GameType::Tutorial, false, true, false, false, true}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST_F(LoadingTest, TheBlackCoverChangesNothingElse) {
  overlay->Show(false);
  overlay->ShowBlack();
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(On(overlay->blackScreen));
  EXPECT_TRUE(On(overlay->Spinner));
  EXPECT_FALSE(On(overlay->FullScreen));
}

TEST_F(LoadingTest, AShowPutsTheRegistrysColoursOnTheArtAgain) {
  auto config = Kestovar::Config::FromJson(
      R"({"ImageColorDefines": [{"key_string": "Default_UIBlack", "color": "#102030FF"}]})");
  ASSERT_TRUE(config);
  config->Load();
  Kestovar::Config::SetInstance(config);
  auto* art = overlay->FullScreen->GetComponent<engine::ui::Image>();
  // Painted white first, so the registry's colour can only be there afterwards if Show put it on
  // again.
  art->color({1, 1, 1, 1});
  overlay->Show(true);
  EXPECT_EQ(art->color(), config->GetImageColor("Default_UIBlack"));
}

TEST_F(LoadingTest, AHideWithoutDelayIsAtOnce) {
  overlay->ShowBlack();
  ASSERT_TRUE(Shown());
  overlay->Hide(true, 0);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(overlay->isBlack);
  EXPECT_FALSE(On(overlay->blackScreen));
}

TEST_F(LoadingTest, ADelayedHideWaitsTwoSecondsOfGameTimeWhateverDelayWasAsked) {
  // One delay is shorter than two seconds and one longer, yet both are still shown at 1.95 s and
  // gone at 2.05 s.
  for (float fakeTime : {0.5f, 3.0f}) {
    SCOPED_TRACE(fakeTime);
    overlay->Show(true);
    overlay->Hide(true, fakeTime);
    h.StepSeconds(1.95);
    EXPECT_TRUE(Shown());
    h.StepSeconds(0.1);
    EXPECT_FALSE(Shown());
  }
}

TEST_F(LoadingTest, ADelayedHideStandsStillWhileTheGameDoes) {
  overlay->Show(true);
  overlay->Hide(true, 0.5f);
  h.SetTimeScale(0);
  // Three seconds would be more than enough for the hide, but at time scale 0 they do not count
  // towards it.
  h.StepSeconds(3);
  EXPECT_TRUE(Shown());
  h.SetTimeScale(1);
  h.StepSeconds(2.1);
  EXPECT_FALSE(Shown());
}

TEST_F(LoadingTest, AShowOrABlackCoverBeforeTheDelayedHideKeepsTheOverlayForTheNewWait) {
  for (bool black : {false, true}) {
    SCOPED_TRACE(black);
    overlay->Show(true);
    overlay->Hide(true, 0.5f);
    h.StepSeconds(1);
    if (black)
      overlay->ShowBlack();
    else
      overlay->Show(false);
    // Four seconds have passed since the Hide, well past the two it waits, so a hide that was
    // still pending would have fired by now.
    h.StepSeconds(3);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(overlay->isBlack, black);
    overlay->Hide(true, 0);
  }
}

TEST_F(LoadingTest, TheAnimatedHideStaysOpaqueASecondThenFadesToNothingAtItsEnd) {
  h.SetFixedDelta(0.25);
  overlay->Show(true);
  overlay->Hide(false, 0);
  ASSERT_TRUE(overlay->hideAni);
  // Frame k runs with deletaTime = (k - 1) / 4: opaque while it is 1 s or less.
  for (int frame = 1; frame <= 5; ++frame) {
    h.Step();
    EXPECT_EQ(Alpha(), 1) << "frame " << frame;
  }
  float last = 1;
  // Frame 6 runs at 1.25 s, the first moment past the opaque second. The alpha is measured from
  // the start of the hide, 1 - 1.25 / hideTime, and not from the end of the opaque part. Frame 13
  // runs at 3 s and switches the overlay off.
  for (int frame = 6; frame <= 12; ++frame) {
    h.Step();
    const float expected = 1 - 0.25f * static_cast<float>(frame - 1) / overlay->hideTime;
    EXPECT_NEAR(Alpha(), expected, 1e-5f) << "frame " << frame;
    EXPECT_LT(Alpha(), last);
    last = Alpha();
    EXPECT_TRUE(Shown());
  }
  h.Step();
  EXPECT_FALSE(Shown()) << "off on the first frame at hideTime";
  EXPECT_FALSE(overlay->hideAni);
  EXPECT_EQ(Alpha(), 0);
}

TEST_F(LoadingTest, AtSixtyFramesTheFadeStartsFromTwoThirds) {
  overlay->Show(true);
  overlay->Hide(false, 0);
  float previous = 1;
  // Stops at the first frame with a lower alpha. Since the fade counts the opaque second too, the
  // alpha drops from 1 to about 1 - 1/3 in one frame instead of easing away from 1.
  while (Alpha() == 1 && Shown()) {
    previous = Alpha();
    h.Step();
  }
  EXPECT_EQ(previous, 1);
  EXPECT_NEAR(Alpha(), 1 - 1 / overlay->hideTime, 0.01f);
}

TEST_F(LoadingTest, AShowDuringTheAnimatedHideKeepsTheOverlayWhole) {
  overlay->Show(true);
  overlay->Hide(false, 0);
  h.StepSeconds(2);
  ASSERT_LT(Alpha(), 1);
  // Comes in the middle of the fade. It must end the animation as well as restore the alpha, or
  // the next frame would fade the overlay again.
  overlay->ShowBlack();
  EXPECT_EQ(Alpha(), 1);
  h.StepSeconds(4);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Alpha(), 1);
}

TEST_F(LoadingTest, ABareOverlayWithoutItsPartsStillShowsAndHides) {
  auto object = engine::GameObject::CreateUI("Bare");
  // Added without Build, so the art, spinner, cover and group references are empty; showing,
  // covering and the animated hide all have to cope with that.
  auto& bare = object->AddComponent<Loading>();
  object->SetActive(false);
  bare.Show(true);
  bare.ShowBlack();
  EXPECT_TRUE(object->activeSelf());
  bare.Hide(false, 0);
  h.StepSeconds(4);
  EXPECT_FALSE(object->activeSelf());
}

}  // namespace
