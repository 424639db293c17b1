// The village camera's pointer handling: which presses start a touch, which releases are taps that
// reach a world target, what the drags and the pinch report, and that none of it moves the camera.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "screens/PageFever.h"
#include "tests/village/VillageCameraTestBed.h"
#include "ui/UISystem.h"
#include "village/ClickCallback.h"
#include "village/Dust.h"
#include "village/PanAndZoom.h"

namespace vilcam {
namespace {

// Counts what the camera's events report. The members are public because the table tests below
// build beds of their own and read them from outside the fixture.
class PanAndZoomInputTest : public VillageCameraTestBed {
 public:
  PanAndZoomInputTest() {
    pz->onStartEveryTouch.AddListener([this] { ++everyStarts; });
    pz->onStartTouch.AddListener([this](engine::Vector2 at) { starts.push_back(at); });
    pz->onEndTouch.AddListener([this](engine::Vector2) { ++ends; });
    pz->onEndEveryTouch.AddListener([this] { ++everyEnds; });
    pz->onSwipe.AddListener([this](engine::Vector2 delta) { swipes.push_back(delta); });
    h.Step();  // the camera starts
  }

  // A barracks-like target at (x, y) that counts its taps.
  ClickCallback& Target(float x, float y) {
    engine::GameObject& go = WorldObject("Barracks", "Barracks", x, y);
    auto& callback = go.AddComponent<ClickCallback>();
    // The callback's target tag has to match the tag given to the object above for a tap to reach
    // it.
    callback.targetTagName = "Barracks";
    callback.OnCallback.AddListener([this](engine::Vector2 at) { taps.push_back(at); });
    return callback;
  }

  int everyStarts = 0, ends = 0, everyEnds = 0;
  std::vector<engine::Vector2> starts, swipes, taps;
};

// setUp puts the obstacle in place and returns the screen point to press.
struct DroppedPress {
  const char* name;
  std::function<engine::Vector2(PanAndZoomInputTest&)> setUp;
};

// One scene per case of a table.
struct InputBed : PanAndZoomInputTest {
  // The empty body makes the fixture a concrete class that a test can create as a local object.
  // GoogleTest does not call SetUp or TearDown on such an object, so its preparation belongs in
  // constructors.
  void TestBody() override {}
};

TEST(PanAndZoomPressTest, ADroppedPressRaisesOnlyTheEveryTouchEventAndTapsNothing) {
  const std::vector<DroppedPress> cases = {
      {"during a focus move",
       [](PanAndZoomInputTest& t) {
         t.pz->FocusPosition({3, 0, 0}, 12);
         return t.ScreenOf(0, 0);
       }},
      {"over screen UI",
       [](PanAndZoomInputTest& t) {
         t.ScreenWidget(t.ScreenOf(0, 0));
         return t.ScreenOf(0, 0);
       }},
      {"over a world-canvas widget",
       [](PanAndZoomInputTest& t) {
         t.WorldWidget(0, 0);
         return t.ScreenOf(0, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InputBed t;
    // The target lies right under the press, so a press that was not dropped would show up as a
    // tap.
    t.Target(0, 0);
    const engine::Vector2 at = c.setUp(t);
    t.Press(at);
    EXPECT_EQ(t.everyStarts, 1);
    EXPECT_TRUE(t.starts.empty());
    EXPECT_FALSE(t.pz->isTouching);
    t.Release(at);
    EXPECT_TRUE(t.taps.empty());
    EXPECT_TRUE(t.sound->played.empty());
    EXPECT_EQ(t.everyEnds, 1);
    EXPECT_EQ(t.Errors(), 0);
  }
}

// The dust's own delete action is handed on to the page: calling it there raises the counter that
// was bound to the mote.
TEST_F(PanAndZoomInputTest, APressOnADustOpensTheFeverPageWithTheDustsDeleteAndStartsNoTouch) {
  engine::GameObject& mote = WorldObject("Dust", "Untagged", 2, 2);
  int deleted = 0;
  mote.AddComponent<Dust>().OnDelete = [&] { ++deleted; };
  Press(ScreenOf(2, 2));
  EXPECT_EQ(everyStarts, 1);
  EXPECT_TRUE(starts.empty());
  EXPECT_FALSE(pz->isTouching);
  // The page is looked up after two frames, which give it time to open.
  h.Step(2);
  auto* page = root->UISystem().GetUI<PageFever>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->OnDelete);
  page->OnDelete();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(Errors(), 0);
}

struct TapCase {
  float distance;  // pixels between press and release
  int hundredths;  // game time between press and release, in frames of 0.01 s
  bool tap;
};

// Both limits must hold. A distance of 60 px still taps and 61 does not; 0.39 s still taps and
// 0.41 does not. The pair 55 px and 0.35 s shows that being near both limits at once does no harm.
TEST(PanAndZoomTapTest, AReleaseInsideBothLimitsTapsTheTargetAndTheEndEventsComeOnceEitherWay) {
  const std::vector<TapCase> cases = {
      {0, 39, true}, {0, 41, false}, {60, 10, true}, {61, 10, false}, {55, 35, true}, {61, 41, false},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " px after " << c.hundredths << "/100 s");
    InputBed t;
    t.h.SetFixedDelta(0.01);
    t.Target(0, 0);
    const engine::Vector2 at = t.ScreenOf(0, 0);
    t.Press(at);
    EXPECT_EQ(t.starts.size(), 1u);
    // One frame of the count passes in the press and release helpers, so 39 hundredths need 38
    // steps here.
    t.h.Step(c.hundredths - 1);
    // The pointer moves along x alone, so the distance between the two points is exactly the
    // case's pixel count.
    t.Release({at.x + c.distance, at.y});
    EXPECT_EQ(t.taps.size(), c.tap ? 1u : 0u);
    EXPECT_EQ(t.ends, 1);
    EXPECT_EQ(t.everyEnds, 1);
    EXPECT_FALSE(t.pz->isTouching);
  }
}

// Both targets write to the same list, so a single entry proves that the one at (6, 6) was not
// reached. The tap lands half a unit off the first target's centre and is reported in screen
// coordinates, not world ones.
TEST_F(PanAndZoomInputTest, ATapReachesOnlyTheTargetUnderItAndMovesNothing) {
  Target(0, 0);
  Target(6, 6);
  const engine::Vector3 before = camera->transform().position();
  Press(ScreenOf(0.5f, 0.5f));
  Release(ScreenOf(0.5f, 0.5f));
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], ScreenOf(0.5f, 0.5f));
  EXPECT_EQ(sound->played, std::vector<std::string>{"effect_facility_work"});
  Press(ScreenOf(3, 3));  // nothing there
  Release(ScreenOf(3, 3));
  EXPECT_EQ(taps.size(), 1u);
  EXPECT_EQ(camera->transform().position(), before);
}

TEST_F(PanAndZoomInputTest, DragsAreReportedOnlyWhileMovesAreAllowedAndNeverMoveTheCamera) {
  const engine::Vector3 before = camera->transform().position();
  const float size = camera->orthographicSize;
  h.Drag({300, 800}, {600, 900}, 5);
  EXPECT_FALSE(swipes.empty());
  // The partial deltas must add up to the whole drag, 600 - 300 = 300 across and 900 - 800 = 100
  // up, so no step may be lost or reported twice.
  engine::Vector2 sum;
  for (auto d : swipes) sum += d;
  EXPECT_EQ(sum, engine::Vector2(300, 100));
  EXPECT_EQ(camera->transform().position(), before);
  EXPECT_EQ(camera->orthographicSize, size);

  swipes.clear();
  pz->FreezeMove(true);
  h.Drag({300, 800}, {600, 900}, 5);
  EXPECT_TRUE(swipes.empty());
  // One count comes from each drag: a frozen camera still raises the every-touch event and holds
  // back just the swipes.
  EXPECT_EQ(everyStarts, 2);
  pz->FreezeMove(false);
  EXPECT_TRUE(pz->allowMove);
}

TEST_F(PanAndZoomInputTest, ThePinchStepReportsTheDistancesAndZoomsNoCloserThanFive) {
  std::vector<std::pair<float, float>> pinches;
  pz->onPinch.AddListener([&](float from, float to) { pinches.emplace_back(from, to); });
  // The size is multiplied by from / to. From 10, the step 100 to 50 gives 20, then 100 to 300
  // gives 6.67, and 100 to 1000 would give 0.67 but stops at 5.
  camera->orthographicSize = 10;
  pz->OnPinch({540, 960}, 100, 50);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
  pz->OnPinch({540, 960}, 100, 300);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.6666665f);
  pz->OnPinch({540, 960}, 100, 1000);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
  pz->OnPinch({540, 960}, 100, 0);  // fingers that met give no ratio
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
  // The pinch with a distance of 0 is reported too, although it leaves the size alone.
  EXPECT_EQ(pinches.size(), 4u);
  EXPECT_EQ(pinches[0], std::make_pair(100.0f, 50.0f));

  // With the camera part still on, the next pinch would double the size from 5 to 10.
  pz->CancelCamera();
  pz->OnPinch({540, 960}, 100, 50);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);  // reported, but the camera part is off
  EXPECT_EQ(pinches.size(), 5u);
}

// Without the flag, a press over a widget is dropped, as the table above shows. With it the touch
// starts, but the release still respects the widget and keeps the tap from the target behind it.
TEST_F(PanAndZoomInputTest, IgnoreUIStartsTouchesOverTheInterfaceButTapsNothing) {
  Target(0, 0);
  ScreenWidget(ScreenOf(0, 0));
  pz->ignoreUI = true;
  Press(ScreenOf(0, 0));
  EXPECT_EQ(starts.size(), 1u);
  Release(ScreenOf(0, 0));
  EXPECT_TRUE(taps.empty());
}

struct MouseCase {
  engine::Platform platform;
  bool mousePresent;
  bool canUseMouse;
};

TEST(PanAndZoomMouseTest, TheMousePathIsUsedOnlyOffThePhonesWithAMouse) {
  const std::vector<MouseCase> cases = {{engine::Platform::Android, true, false},
                                        {engine::Platform::IPhone, true, false},
                                        {engine::Platform::Desktop, false, false},
                                        {engine::Platform::Desktop, true, true}};
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    // Platform and mouse are options of the harness, so they have to be known when the bed is
    // constructed; each case therefore builds its own.
    engine::testing::HarnessOptions options;
    options.platform = c.platform;
    options.mousePresent = c.mousePresent;
    struct Bed : VillageCameraTestBed {
      explicit Bed(engine::testing::HarnessOptions o) : VillageCameraTestBed(o) {}
      void TestBody() override {}
    } bed(options);
    int taps = 0, ends = 0;
    engine::GameObject& go = bed.WorldObject("Barracks", "Barracks", 0, 0);
    auto& callback = go.AddComponent<ClickCallback>();
    callback.targetTagName = "Barracks";
    callback.OnCallback.AddListener([&](engine::Vector2) { ++taps; });
    bed.pz->onEndTouch.AddListener([&](engine::Vector2) { ++ends; });
    // The camera's first frame has to run before canUseMouse is read.
    bed.h.Step();
    EXPECT_EQ(bed.pz->canUseMouse, c.canUseMouse);
    // Either path taps the target: the pointer is the mouse and the one touch at once.
    bed.Press(bed.ScreenOf(0, 0));
    bed.Release(bed.ScreenOf(0, 0));
    // Exactly one tap and one end event show that a pointer seen as both mouse and touch is not
    // handled twice.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(ends, 1);
  }
}

}  // namespace
}  // namespace vilcam
