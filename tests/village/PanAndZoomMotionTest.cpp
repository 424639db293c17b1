// The village camera's own motion: the fit at the start, focus moves on the quartic-out curve,
// following, the bounds step, screenshots and the random point of the bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/Texture2D.h"
#include "tests/village/VillageCameraTestBed.h"
#include "village/PanAndZoom.h"

namespace vilcam {
namespace {

class PanAndZoomMotionTest : public VillageCameraTestBed {
 public:
  engine::Vector3 At() const { return camera->transform().position(); }
  void Put(float x, float y) { camera->transform().position({x, y, -10}); }
};

TEST_F(PanAndZoomMotionTest, TheFirstFrameFitsTheSizeToTheBoundsAndKeepsItAsTheZoomOut) {
  camera->orthographicSize = 500;
  h.Step();
  // 300 x 0.5 - 0.001 holds before the width's limit 300 x 1920 / 2160 - 0.001 = 266.666.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 149.999f);
  EXPECT_FLOAT_EQ(pz->zoomOutSize, 149.999f);
  EXPECT_FALSE(pz->IsZoomOutOver());
  camera->orthographicSize = 160;
  EXPECT_TRUE(pz->IsZoomOutOver());
}

TEST_F(PanAndZoomMotionTest, AFocusFollowsTheQuarticOutCurveAndEndsOnceWithoutBoundsInItsLastStep) {
  h.SetFixedDelta(0.25);
  h.Step();  // the camera starts at size 15
  pz->useBounds = true;
  int ended = 0;
  pz->OnFoucusEnd([&] { ++ended; });
  pz->FocusPosition({40, 0, 5}, 10);
  EXPECT_FLOAT_EQ(pz->focusTargetPos.z, -10);  // the camera keeps its depth
  h.Step(5);                                   // steps at 0, 0.25, 0.5, 0.75 and 1 s of the move
  // 1 - (1 - 0.5)^4 = 93.75 % of the way after 1 s of the 2 s.
  EXPECT_FLOAT_EQ(At().x, 40 * 0.9375f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 15 - 5 * 0.9375f);
  h.Step(3);  // the step at 1.75 s brings the time to 2 s
  EXPECT_TRUE(pz->focusing);
  EXPECT_EQ(ended, 0);
  Put(At().x, 7);  // a y the bounds would take back to 0
  h.Step();
  EXPECT_FALSE(pz->focusing);
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
  EXPECT_FLOAT_EQ(At().y, 7) << "no bounds in the step in which the focus ends";
  h.Step();
  EXPECT_FLOAT_EQ(At().y, 0);
  pz->FocusPosition({0, 0, 0}, 12);
  h.StepSeconds(3);
  EXPECT_EQ(ended, 1) << "the end action runs once and is gone";
}

TEST_F(PanAndZoomMotionTest, AFocusReplacedBeforeItEndsRunsItsEndActionAtTheEndOfTheSecond) {
  h.Step();
  int ended = 0;
  pz->OnFoucusEnd([&] { ++ended; });
  pz->FocusPosition({5, 0, 0}, 12);
  h.StepSeconds(1);
  pz->FocusPosition({-5, 0, 0}, 12);
  h.StepSeconds(1.5);
  EXPECT_EQ(ended, 0);
  h.StepSeconds(1);
  EXPECT_EQ(ended, 1);
}

TEST_F(PanAndZoomMotionTest, FollowingEndsAFocusWithoutItsEndActionAndAFocusEndsAFollow) {
  h.Step();
  engine::GameObject& walker = WorldObject("Walker", "Untagged", 4, 3);
  int ended = 0;
  pz->OnFoucusEnd([&] { ++ended; });
  pz->FocusPosition({5, 0, 0}, 12);
  h.Step(3);
  pz->FollowCameraPos(&walker.transform(), 10, PanAndZoom::FollowType::All);
  EXPECT_FALSE(pz->focusing);
  h.StepSeconds(3);
  EXPECT_EQ(ended, 0);
  EXPECT_FLOAT_EQ(At().x, 4);
  EXPECT_FLOAT_EQ(At().y, 3);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
  walker.transform().position({6, -2, 0});
  h.Step();
  EXPECT_FLOAT_EQ(At().x, 6);
  EXPECT_FLOAT_EQ(At().y, -2);

  pz->FocusPosition({0, 0, 0}, 15);
  EXPECT_FALSE(pz->follow);
  h.StepSeconds(2.5);
  EXPECT_EQ(ended, 1);
  walker.transform().position({9, 9, 0});
  h.Step();
  EXPECT_NEAR(At().x, 0, 1e-4);

  // Following a released object simply ends.
  pz->FollowCameraPos(&walker.transform(), 10, PanAndZoom::FollowType::OnlyY);
  engine::Destroy(&walker);
  h.Step(2);
  EXPECT_FALSE(pz->follow);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(PanAndZoomMotionTest, FollowingTheFarmJumpsToItsXAndTheBoundsTakeYTo0WithoutATouch) {
  h.Step();
  engine::GameObject& farm = WorldObject("Farm", "Untagged", 30, 20);
  pz->FollowCameraPos(&farm.transform(), pz->zoomOutSize, PanAndZoom::FollowType::Farm);
  EXPECT_FLOAT_EQ(At().x, 30);
  EXPECT_FLOAT_EQ(At().y, 0);
  EXPECT_FLOAT_EQ(At().z, -10);

  // Following sets x to 0 and y to the farm's; the bounds, shifted by the farm's x, take x back
  // into [30 - 141.5625, 30 + 141.5625] and, with no touch, y to 0.
  pz->useBounds = true;
  h.Step();
  EXPECT_FLOAT_EQ(At().x, 0);
  EXPECT_FLOAT_EQ(At().y, 0);
  farm.transform().position({200, 20, 0});
  h.Step();
  EXPECT_FLOAT_EQ(At().x, 200 - 141.5625f);
  EXPECT_FLOAT_EQ(At().y, 0);

  pz->useBounds = false;
  h.Step();
  EXPECT_FLOAT_EQ(At().y, 20);
}

struct HeldCase {
  float y;
  float kept;
};

TEST_F(PanAndZoomMotionTest, WithBoundsTheCameraYIs0WithoutATouchAndStaysInsideWhileAFingerIsDown) {
  h.Step();
  pz->useBounds = true;
  Put(10, 40);
  h.Step();
  EXPECT_FLOAT_EQ(At().y, 0);
  EXPECT_FLOAT_EQ(At().x, 10);
  Put(500, 0);
  h.Step();
  EXPECT_FLOAT_EQ(At().x, 150 - 15 * 1080.0f / 1920.0f);

  h.PointerDown({540, 960});
  h.Step();
  ASSERT_TRUE(pz->isTouching);
  for (const HeldCase& c : std::vector<HeldCase>{{40, 40}, {-120, -120}, {200, 135}, {-200, -135}}) {
    SCOPED_TRACE(c.y);
    Put(0, c.y);
    h.Step();
    EXPECT_FLOAT_EQ(At().y, c.kept);
  }
  h.PointerUp({540, 960});
  h.Step();
  EXPECT_FLOAT_EQ(At().y, 0);

  // The pager stops the bounds while it moves the camera.
  pz->StopBoundsCheck(true);
  EXPECT_FALSE(pz->cameraControlEnabled);
  Put(0, 40);
  h.Step();
  EXPECT_FLOAT_EQ(At().y, 40);
  pz->StopBoundsCheck(false);
  h.Step();
  EXPECT_FLOAT_EQ(At().y, 0);
}

TEST_F(PanAndZoomMotionTest, AnImmediateFocusSetsPositionAndSizeAtOnce) {
  h.Step();
  pz->FocusPositionImmediately({3, 4, -8}, 7);
  EXPECT_EQ(At(), engine::Vector3(3, 4, -8));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7);
}

TEST_F(PanAndZoomMotionTest, FocusOutZoomsToTheFittedSizeWhereTheCameraStands) {
  h.Step();
  camera->orthographicSize = 8;
  Put(5, 6);
  pz->FocusOut();
  h.StepSeconds(2.1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 15);
  EXPECT_FLOAT_EQ(At().x, 5);
}

TEST_F(PanAndZoomMotionTest, AScreenshotIsAQuarterOfTheScreenWithBlurAndTheWholeScreenWithout) {
  auto& blur = camera->gameObject().AddComponent<engine::CameraBlur>();
  blur.enabled(false);
  pz->blur = &blur;
  h.Step();
  auto blurred = pz->TakeScreenShot(true);
  ASSERT_NE(blurred, nullptr);
  EXPECT_EQ(blurred->width(), 270);
  EXPECT_EQ(blurred->height(), 480);
  auto sharp = pz->TakeScreenShot(false);
  ASSERT_NE(sharp, nullptr);
  EXPECT_EQ(sharp->width(), 1080);
  EXPECT_EQ(sharp->height(), 1920);
  EXPECT_FALSE(blur.enabled());
  EXPECT_EQ(camera->targetTexture, nullptr);
  EXPECT_EQ(camera->pixelWidth(), 1080);
}

TEST_F(PanAndZoomMotionTest, RandomPointsOfTheDefaultBoundsStayInsideTheirInnerPart) {
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int i = 0; i < 2000; ++i) {
    const engine::Vector2 p = pz->RandomPointInBounds();
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_GE(minX, -120);
  EXPECT_LE(maxX, 120);
  EXPECT_GE(minY, -90);
  EXPECT_LE(maxY, 90);
  EXPECT_LT(minX, -110);  // spread over the range, not stuck in one place
  EXPECT_GT(maxY, 80);
}

}  // namespace
}  // namespace vilcam
