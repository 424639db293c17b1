/*
 * Sends pointer and key input through the event system and checks which handlers are called and in
 * what order. A fake raycaster supplies the hits, the event system sorts them and looks for a
 * handler from the top hit upwards, and small test components write each call to a global log.
 * Input queued through the harness takes effect in a step, so the flags and touch phases are
 * checked frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/EventSystem.h"
#include "engine/input/IRaycaster.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Filled by the components below; the fixture empties it before each test.
std::vector<std::string> gLog;

// Rectangles on the screen with their ordering keys, as the UI toolkit reports them.
class FakeRaycaster : public IRaycaster {
 public:
  struct Target {
    Ref<GameObject> go;
    Rect rect;
    bool screenSpace = true;
    int layer = 0, order = 0, canvasDraw = 0, depth = 0;
  };
  std::vector<Target> targets;
  // Reports every target under the point in the order it was added. Sorting is left to the event
  // system, which is what the tests are after.
  void Raycast(Vector2 p, std::vector<RaycastResult>& out) const override {
    for (auto& t : targets) {
      // The reference turns false once its object is gone, so a target may stay in the list after
      // that.
      if (!t.go || !t.rect.Contains(p)) continue;
      RaycastResult r;
      r.gameObject = t.go.get();
      r.screenSpace = t.screenSpace;
      r.sortingLayer = t.layer;
      r.sortingOrder = t.order;
      r.canvasDrawOrder = t.canvasDraw;
      r.depth = t.depth;
      out.push_back(r);
    }
  }
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData*) override { gLog.push_back(name() + " down"); }
  void OnPointerUp(PointerEventData*) override { gLog.push_back(name() + " up"); }
  void OnPointerClick(PointerEventData*) override { gLog.push_back(name() + " click"); }
};

class List : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData*) override { gLog.push_back(name() + " begin drag"); }
  void OnDrag(PointerEventData*) override { gLog.push_back(name() + " drag"); }
  void OnEndDrag(PointerEventData*) override { gLog.push_back(name() + " end drag"); }
};

// The raycaster is registered by address, so TearDown must take it out again while both the engine
// and the raycaster are still alive.
struct EventSystemTest : ::testing::Test {
  void SetUp() override {
    gLog.clear();
    h.engine().eventSystem().AddRaycaster(&rays);
  }
  void TearDown() override { h.engine().eventSystem().RemoveRaycaster(&rays); }
  // Makes an object and a screen target for it that differs from the others in depth alone. A
  // child given depth 1 therefore lies above its parent at depth 0.
  Ref<GameObject> Add(const char* name, Rect r, Transform* parent = nullptr, int depth = 0) {
    auto g = GameObject::Create(name, parent);
    rays.targets.push_back({g, r, true, 0, 0, 0, depth});
    return g;
  }
  Harness h;
  FakeRaycaster rays;
};

TEST_F(EventSystemTest, TapClicksTheNearestHandlerAboveTheTopHit) {
  auto button = Add("Button", {0, 0, 100, 100});
  button->AddComponent<Button>();
  // The label covers the button and is the top hit but has no handlers, so the press has to climb
  // to its parent.
  auto label = Add("Label", {0, 0, 100, 100}, &button->transform(), 1);
  EXPECT_TRUE(h.TapScreen({50, 50}));
  EXPECT_EQ(gLog, (std::vector<std::string>{"Button down", "Button up", "Button click"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereGivesUpButNoClick) {
  Add("A", {0, 0, 100, 100})->AddComponent<Button>();
  Add("B", {200, 0, 100, 100})->AddComponent<Button>();
  h.PointerDown({50, 50});
  h.Step();
  // The release still goes to A, where the press began. A click needs both on the same object, so
  // B hears nothing.
  h.PointerUp({250, 50});
  h.Step();
  EXPECT_EQ(gLog, (std::vector<std::string>{"A down", "A up"}));
}

TEST_F(EventSystemTest, ADragStartingOnAnotherObjectTakesThePressAndNoClickFollows) {
  auto list = Add("List", {0, 0, 500, 500});
  list->AddComponent<List>();
  Add("Item", {0, 0, 100, 100}, &list->transform(), 1)->AddComponent<Button>();
  // The pointer travels 30 px, more than the threshold. Once it is exceeded, the item gets its up
  // before the list's drag begins, and having lost the press it gets no click.
  h.Drag({50, 50}, {50, 80}, 3);
  EXPECT_EQ(gLog, (std::vector<std::string>{"Item down", "Item up", "List begin drag", "List drag",
                                            "List drag", "List end drag"}));
}

TEST_F(EventSystemTest, MovesWithinTheThresholdKeepTheClick) {
  auto list = Add("List", {0, 0, 500, 500});
  list->AddComponent<List>();
  Add("Item", {0, 0, 100, 100}, &list->transform(), 1)->AddComponent<Button>();
  h.Drag({50, 50}, {50, 60}, 2);  // exactly 10 px: not more than the threshold
  EXPECT_EQ(gLog, (std::vector<std::string>{"Item down", "Item up", "Item click"}));
}

TEST_F(EventSystemTest, OrderingPutsOverlayFirstThenLayerOrderCanvasAndDepth) {
  struct Case {
    const char* name;
    bool screen;
    int layer, order, canvas, depth;
  };
  // Each case carries high values in the keys that should not matter for it: "world" has 9
  // everywhere and still comes last, and "low layer" has order 9 but loses to layer 3. "high
  // order" wins with 5 against 1 although its canvas and depth are 0.
  std::vector<Case> cases = {{"world", false, 9, 9, 9, 9}, {"low layer", true, 0, 9, 9, 9},
                             {"high order", true, 3, 5, 0, 0}, {"low order", true, 3, 1, 0, 0},
                             {"later canvas", true, 3, 1, 2, 0}, {"deeper", true, 3, 1, 2, 4}};
  for (auto& c : cases) {
    auto g = GameObject::Create(c.name);
    rays.targets.push_back({g, {0, 0, 10, 10}, c.screen, c.layer, c.order, c.canvas, c.depth});
  }
  auto hits = h.HitsAt({5, 5});
  std::vector<std::string> names;
  for (auto& r : hits) names.push_back(r.gameObject->name());
  EXPECT_EQ(names, (std::vector<std::string>{"high order", "deeper", "later canvas", "low order", "low layer",
                                             "world"}));
}

TEST_F(EventSystemTest, DisabledHandlersInactiveAndDoomedObjectsAreSkipped) {
  auto a = Add("A", {0, 0, 100, 100});
  auto& button = a->AddComponent<Button>();
  button.enabled(false);
  h.TapScreen({50, 50});
  EXPECT_TRUE(gLog.empty());
  button.enabled(true);
  // No step runs in between, so an object marked for destruction must already be ignored by the
  // tap, which then finds nothing.
  Destroy(a.get());
  EXPECT_FALSE(h.TapScreen({50, 50}));
  EXPECT_TRUE(gLog.empty());
}

TEST_F(EventSystemTest, DisabledEventSystemDeliversNothingButStillAnswersRaycasts) {
  Add("A", {0, 0, 100, 100})->AddComponent<Button>();
  h.engine().eventSystem().enabled(false);
  // The result tells whether something was hit, not whether a handler was called, so it is true
  // here while the log stays empty.
  EXPECT_TRUE(h.TapScreen({50, 50}));
  EXPECT_TRUE(gLog.empty());
  h.PointerMove({50, 50});
  h.Step();
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
}

TEST(InputTest, DownAndUpFlagsLastOneFrameAndTouchPhasesFollowThePointer) {
  Harness h;
  // Queued events are applied by the next step, all in the same frame.
  detail::QueueInputEvent({detail::InputEvent::KeyDown, KeyCode::Escape, {}, {}});
  h.PointerDown({10, 20});
  h.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // There is no real touch device here: the pressed pointer is reported as a single touch.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  h.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  h.PointerMove({13, 24});
  h.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // From (10, 20) to (13, 24) the pointer moved by (3, 4).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3, 4));
  detail::QueueInputEvent({detail::InputEvent::KeyUp, KeyCode::Escape, {}, {}});
  h.PointerUp({13, 24});
  h.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // An ended touch is still listed for this one frame and is gone in the next.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  h.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::mousePresent());
}

TEST(InputTest, PressBackIsSeenAsReleasedInTheSecondFrame) {
  Harness h;
  class BackWatcher : public Component {
   public:
    int upFrames = 0;
    void Update() override {
      if (Input::GetKeyUp(KeyCode::Escape)) ++upFrames;
    }
  };
  auto& w = GameObject::Create("W")->AddComponent<BackWatcher>();
  // No step follows, so PressBack has to run the frames itself. Exactly one of them may see the
  // key go up.
  h.PressBack();
  EXPECT_EQ(w.upFrames, 1);
}

}  // namespace
