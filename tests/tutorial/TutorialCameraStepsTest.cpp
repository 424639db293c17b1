/*
 * Each test runs one step as the first of a small map with a waiting step behind it, so Finished()
 * shows that the step completed and handed on. The camera controller is disabled, so a smooth move
 * never arrives by itself: tests read the focus fields the step wrote and call EndFocus to play
 * the arrival. Pan() or Walker() has to come before Run, because the step works on the village
 * camera as soon as it starts. Follow steps also change the global time scale, which the tests
 * read back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "tests/tutorial/StepTestBed.h"
#include "tutorial/TutorialEntityFollowProduct.h"
#include "tutorial/TutorialEntityInGameCamera.h"
#include "tutorial/TutorialEntityWorldPosition.h"
#include "village/InGameBeggar.h"
#include "village/PanAndZoom.h"

// The steps that move the village camera, follow the first walker and mark a world object.

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;

class TutorialCameraStepsTest : public StepTestBed {
 protected:
  // The time scale is global, so a follow step that failed to restore it would otherwise speed up
  // the tests that come after.
  ~TutorialCameraStepsTest() override { engine::Time::timeScale(1); }

  // Builds the village and camera on the first call and returns the same controller afterwards, so
  // tests and Walker() can both call it. The start size 10 and zoomOutSize 12 differ, which lets
  // an expected size show where it came from.
  PanAndZoom& Pan() {
    if (!village) {
      Camera(10);
      village->ingameCamera->zoomOutSize = 12;
    }
    return *village->ingameCamera;
  }
  // A walker of the village, first in its active list, with its picture root.
  InGameBeggar& Walker() {
    // Makes sure the village exists, since the walker is added to its active list below.
    Pan();
    walkerObject_ = engine::GameObject::Create("Walker");
    auto& walker = walkerObject_->AddComponent<InGameBeggar>();
    // Disabled so that its own per-frame update does not run and the tests decide when its state
    // changes.
    walker.enabled(false);
    walker.CharacterRoot = &engine::GameObject::Create("Img", &walkerObject_->transform())->transform();
    village->activeObjs.emplace_back(&walker);
    return walker;
  }

  engine::Ref<engine::GameObject> walkerObject_;
};

// The flags are set on the step; size, x and y are the focus the controller must then hold.
struct CameraCase {
  const char* name;
  bool target, noZoom, basicZoom;
  float size;
  float x, y;
};

TEST_F(TutorialCameraStepsTest, CameraMovesSmoothlyToTheSizeOfItsFlagsAndEndsWithTheMove) {
  // With a target the focus lies on the building at 5, 3, without one on the camera's own spot.
  // The size 14.4 is 1.2 times the zoomOutSize of 12, while noZoom and basicZoom both give 12
  // itself.
  const CameraCase cases[] = {
      {"target zooms in", true, false, false, 10, 5, 3},
      {"target with noZoom", true, true, false, 12, 5, 3},
      {"no target zooms out", false, false, false, 14.4f, -2, 1},
      {"no target with basicZoom", false, false, true, 12, -2, 1},
  };
  PanAndZoom& pan = Pan();
  Register(Building("Home", {1, 1}, {5, 3, 0}), TutorialIdent::StageBtn);
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases without a target expect the camera's own x and y, so every pass starts from the same
    // place, away from the building.
    pan.cam->transform().position({-2, 1, -10});
    Run<TutorialEntityInGameCamera>([&](TutorialMapBuilder&, TutorialEntityInGameCamera& step) {
      if (c.target) step.id = TutorialIdent::StageBtn;
      step.noZoom = c.noZoom;
      step.basicZoom = c.basicZoom;
    });
    EXPECT_TRUE(pan.focusing);
    EXPECT_FLOAT_EQ(pan.focusSize, c.size);
    EXPECT_FLOAT_EQ(pan.focusTargetPos.x, c.x);
    EXPECT_FLOAT_EQ(pan.focusTargetPos.y, c.y);
    // Frames alone must not complete the step; it waits for the focus to end.
    h.Step(2);
    EXPECT_FALSE(Finished());
    pan.EndFocus();
    h.Step(2);
    EXPECT_TRUE(Finished());
    EndMap();
  }
}

TEST_F(TutorialCameraStepsTest, CameraImmediatelyJumpsAndEndsInTheSameCall) {
  PanAndZoom& pan = Pan();
  Register(Building("Home", {1, 1}, {5, 3, 0}), TutorialIdent::StageBtn);
  Run<TutorialEntityInGameCamera>([](TutorialMapBuilder&, TutorialEntityInGameCamera& s) {
    s.id = TutorialIdent::StageBtn;
    s.Immediately = true;
  });
  EXPECT_FALSE(pan.focusing);
  h.Step();
  EXPECT_TRUE(Finished());
  // Here the camera itself has moved, whereas a smooth move only fills in the focus fields.
  EXPECT_FLOAT_EQ(pan.cam->orthographicSize, 10);
  EXPECT_FLOAT_EQ(pan.cam->transform().position().x, 5);
  EXPECT_FLOAT_EQ(pan.cam->transform().position().y, 3);
}

TEST_F(TutorialCameraStepsTest, FirstProductPosWaitsForTheNextFocusAndThenRestoresTheDuration) {
  PanAndZoom& pan = Pan();
  // Any value other than 0.5 will do: it lets the test see both the shortening during the step and
  // the restoring after it.
  pan.focusMoveDuration = 2;
  Run<TutorialEntityInGameCamera>(
      [](TutorialMapBuilder&, TutorialEntityInGameCamera& s) { s.firstProductPos = true; });
  EXPECT_FALSE(pan.focusing);
  EXPECT_FLOAT_EQ(pan.focusMoveDuration, 0.5f);
  h.Step(3);
  EXPECT_FALSE(Finished());
  // Plays the focus that the step itself does not start; the step completes on the end of this
  // one.
  pan.FocusPosition({1, 1, 0}, 8);
  pan.EndFocus();
  h.Step(2);
  EXPECT_TRUE(Finished());
  EXPECT_FLOAT_EQ(pan.focusMoveDuration, 2);
}

TEST_F(TutorialCameraStepsTest, ADynamicTargetNotOnScreenPointsTheCameraAtTheWorldOrigin) {
  PanAndZoom& pan = Pan();
  // Starts away from the origin, so a focus at 0, 0 cannot be mistaken for the camera's own
  // position.
  pan.cam->transform().position({-2, 1, -10});
  // No hero list is open, so its first row is nowhere.
  Run<TutorialEntityInGameCamera>([](TutorialMapBuilder&, TutorialEntityInGameCamera& s) {
    s.id = TutorialIdent::ItemBattleHero;
    s.targetIdx = 0;
  });
  EXPECT_TRUE(pan.focusing);
  EXPECT_FLOAT_EQ(pan.focusTargetPos.x, 0);
  EXPECT_FLOAT_EQ(pan.focusTargetPos.y, 0);
  EXPECT_FLOAT_EQ(pan.focusSize, 10);
  pan.EndFocus();
  h.Step(2);
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialCameraStepsTest, CameraWithAMissingRegisterStartsNoMoveAndWaits) {
  PanAndZoom& pan = Pan();
  Run<TutorialEntityInGameCamera>(
      [](TutorialMapBuilder&, TutorialEntityInGameCamera& s) { s.id = TutorialIdent::StageBtn; });
  // The step neither moves the camera nor completes, so the map stays on it until it is skipped.
  h.Step(3);
  EXPECT_FALSE(pan.focusing);
  EXPECT_FALSE(Finished());
}

TEST_F(TutorialCameraStepsTest, AFocusEndAfterTheMapWasSkippedEndsNothing) {
  PanAndZoom& pan = Pan();
  // Without a target this step starts a zoom-out focus, and the skip below comes before that focus
  // has ended.
  Run<TutorialEntityInGameCamera>([](TutorialMapBuilder&, TutorialEntityInGameCamera&) {});
  EndMap();
  // A later map's step waits on the same camera: the old end must not reach it.
  auto* later = Run<TutorialEntityInGameCamera>(
      [](TutorialMapBuilder&, TutorialEntityInGameCamera& s) { s.firstProductPos = true; });
  ASSERT_NE(later, nullptr);
  EXPECT_FALSE(later->Complete);
  pan.FocusPosition({0, 0, 0}, 8);
  pan.EndFocus();
  h.Step(2);
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialCameraStepsTest, FollowAtDoubleSpeedEndsByItsGameTimeLimitAndLeavesTheScaleAtOne) {
  PanAndZoom& pan = Pan();
  InGameBeggar& walker = Walker();
  // Short frames keep the time checks below from overshooting their limits.
  h.SetFixedDelta(0.02);
  Run<TutorialEntityFollowProduct>([](TutorialMapBuilder&, TutorialEntityFollowProduct& s) {
    s.gameSpeed = 2;
    s.waitTime = 3;
    s.zoomSize = 9;
    s.waitState = InGameBeggar::State::Idle;
    s.followType = PanAndZoom::FollowType::OnlyY;
  });
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
  EXPECT_TRUE(pan.follow);
  EXPECT_EQ(pan.followTrans.get(), walker.CharacterRoot.get());
  EXPECT_EQ(pan.followType, PanAndZoom::FollowType::OnlyY);
  // The limit of 3 s counts game time, which is 1.5 s here at double speed. After 1.3 s the step
  // has seen about 2.6 s and still runs; after 0.4 s more it has seen about 3.4 s and is over.
  h.StepSeconds(1.3);
  EXPECT_FALSE(Finished());
  h.StepSeconds(0.4);
  EXPECT_TRUE(Finished());
  EXPECT_FALSE(pan.follow);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TutorialCameraStepsTest, FollowWithEndEndsOnTheWalkersEndNotOnItsState) {
  PanAndZoom& pan = Pan();
  InGameBeggar& walker = Walker();
  Run<TutorialEntityFollowProduct>([](TutorialMapBuilder&, TutorialEntityFollowProduct& s) {
    s.End = true;
    s.normalSize = true;
    s.waitState = InGameBeggar::State::Run;
  });
  // Equals the zoomOutSize set in Pan(), which is the size normalSize asks for.
  EXPECT_FLOAT_EQ(pan.focusSize, 12);
  h.StepSeconds(1);
  EXPECT_FALSE(Finished());
  walker.TutoKill();
  h.Step(2);
  EXPECT_TRUE(Finished());
  EXPECT_FALSE(pan.follow);
}

TEST_F(TutorialCameraStepsTest, FollowUntilAStateEndsOnceHalfASecondOfGameTimeAfterIdling) {
  InGameBeggar& walker = Walker();
  h.SetFixedDelta(0.02);
  Run<TutorialEntityFollowProduct>([](TutorialMapBuilder&, TutorialEntityFollowProduct& s) {
    s.gameSpeed = 2;
    s.waitState = InGameBeggar::State::Sleep;
  });
  // This is a full second of game time, twice the half-second delay, yet it must not count because
  // the walker is not in the awaited state.
  h.StepSeconds(0.5);
  EXPECT_FALSE(Finished());
  walker.SleepBeggar(true);
  h.StepSeconds(0.2);  // 0.4 s of game time
  EXPECT_FALSE(Finished());
  // Brings the game time since the sleep to about 0.6 s, past the half second.
  h.StepSeconds(0.1);
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialCameraStepsTest, ALateEndOfASkippedFollowKeepsTheLaterScaleButStillStopsItsFollow) {
  PanAndZoom& pan = Pan();
  InGameBeggar& walker = Walker();
  // Fixes the speed that the step finds at its start and that the skip has to put back.
  engine::Time::timeScale(1);
  Run<TutorialEntityFollowProduct>([](TutorialMapBuilder&, TutorialEntityFollowProduct& s) {
    s.End = true;
    s.gameSpeed = 3;
  });
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3);
  EndMap();
  // The skip put the old speed back through the ledger.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  // Stands for a scale set by someone else after the skip. It differs from both 1 and 3, so any
  // late write by the skipped step would show.
  engine::Time::timeScale(2);
  EXPECT_TRUE(pan.follow);
  // The follow outlived the skip, so the walker's end still has to release the camera, but it must
  // not touch the scale.
  walker.TutoKill();
  h.Step();
  EXPECT_FALSE(pan.follow);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
}

TEST_F(TutorialCameraStepsTest, FollowWithoutAWalkerWarnsAndEnds) {
  Pan();
  // Counted before the run, so that warnings logged during the setup do not satisfy the check.
  const int before = h.CountLogs(engine::LogType::Warning);
  Run<TutorialEntityFollowProduct>(
      [](TutorialMapBuilder&, TutorialEntityFollowProduct& s) { s.gameSpeed = 4; });
  h.Step(2);
  EXPECT_TRUE(Finished());
  EXPECT_GT(h.CountLogs(engine::LogType::Warning), before);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TutorialCameraStepsTest, WorldPositionPutsItsMarkerOverTheTargetOrMovesNothing) {
  Pan();
  auto& home = Building("Home", {1, 1}, {0, 0, 0});
  Register(home, TutorialIdent::StageBtn);
  for (bool registered : {true, false}) {
    SCOPED_TRACE(registered ? "registered" : "no register");
    engine::Ref<engine::GameObject> marker;
    Run<TutorialEntityWorldPosition>([&](TutorialMapBuilder&, TutorialEntityWorldPosition& s) {
      // HeroBtn is not registered in this test, so it gives the missing case while StageBtn stays
      // registered.
      s.id = registered ? TutorialIdent::StageBtn : TutorialIdent::HeroBtn;
      auto m = engine::GameObject::CreateUI("Marker", &uiRoot->transform());
      // Parked far off the screen, so that a placed marker is told apart from an untouched one by
      // its x.
      m->transform().position({-700, -700, 0});
      marker = m.get();
      s.activeList.emplace_back(m.get());
    });
    ASSERT_TRUE(static_cast<bool>(marker));
    if (registered)
      EXPECT_NE(marker->transform().position().x, -700);
    else
      EXPECT_FLOAT_EQ(marker->transform().position().x, -700);
    h.Step(2);
    // Unlike the camera step, this one completes without a register too, so the map is not held
    // up.
    EXPECT_TRUE(Finished());
    EndMap();
  }
}

}  // namespace
}  // namespace tuttest
