#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "screens/Loading.h"

namespace {

struct LoadingTest : ::testing::Test {
  LoadingTest() {
    auto object = engine::GameObject::CreateUI("Loading");
    overlay = &object->AddComponent<Loading>();
    object->SetActive(false);
  }
  bool Shown() const { return overlay->isShow && overlay->gameObject().activeSelf(); }

  engine::testing::Harness h;
  Loading* overlay = nullptr;
};

TEST_F(LoadingTest, AHideWithoutDelayIsAtOnce) {
  overlay->ShowBlack();
  ASSERT_TRUE(Shown());
  overlay->Hide(true, 0);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(overlay->isBlack);
}

TEST_F(LoadingTest, ADelayedHideWaitsTwoSecondsOfGameTimeWhateverDelayWasAsked) {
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
  h.StepSeconds(3);
  EXPECT_TRUE(Shown());
  h.SetTimeScale(1);
  h.StepSeconds(2.1);
  EXPECT_FALSE(Shown());
}

TEST_F(LoadingTest, AShowBeforeTheDelayedHideKeepsTheOverlayForTheNewWait) {
  overlay->Show(true);
  overlay->Hide(true, 0.5f);
  h.StepSeconds(1);
  overlay->ShowBlack();
  h.StepSeconds(3);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(overlay->isBlack);
  overlay->Show(true);
  EXPECT_FALSE(overlay->isBlack) << "the art replaces the black cover";
}

}  // namespace
