/*
 * Checks which UI elements lie under a screen point, and in what order. Elements are placed on
 * canvases at known positions, the harness is stepped once, and the hits at a point are compared
 * by name with the topmost first. The later tests cover canvases placed in the world, which are
 * projected through a camera, and compare the hits with the draw list, which runs the other way,
 * from bottom to top.
 */
#include "engine/ui/CanvasRaycaster.h"

#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::testing::Harness;

namespace {

// Keeps the order of the hits, so a comparison checks the stacking as well as the set of elements.
std::vector<std::string> HitNames(const Harness& h, Vector2 p) {
  std::vector<std::string> names;
  for (const auto& hit : h.HitsAt(p)) names.push_back(hit.gameObject->name());
  return names;
}

}  // namespace

// The canvases are created out of order on purpose, so the result must follow their sorting
// values. Within one canvas the element added later lies on top, as "InP1Later" does over "InP1".
TEST(CanvasRaycasterTest, TopmostElementComesFirst) {
  Harness h;
  Canvas& top = MakeCanvas("Top", "Top", 20000);
  Canvas& p2 = MakeCanvas("P2", "Popup", 10100);
  Canvas& p1 = MakeCanvas("P1", "Popup", 10000);
  Canvas& p3 = MakeCanvas("P3", "Popup", 10200);
  MakeGraphic("InP1", p1);
  MakeGraphic("InP1Later", p1);
  MakeGraphic("InP2", p2);
  MakeGraphic("InP3", p3);
  MakeGraphic("InTop", top, {900, 1700}, {100, 100});   // elsewhere
  h.Step();
  EXPECT_EQ(HitNames(h, {540, 960}), (std::vector<std::string>{"InP3", "InP2", "InP1Later", "InP1"}));
  EXPECT_EQ(HitNames(h, {900, 1700}), (std::vector<std::string>{"InTop"}));
  EXPECT_TRUE(HitNames(h, {10, 10}).empty());
  EXPECT_TRUE(engine::EventSystem::current()->IsPointerOverGameObject() == false);
}

TEST(CanvasRaycasterTest, EdgesAndRotatedRects) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  // The rect covers x 450 to 550 and y 480 to 520, so 449 and 521 are each one pixel outside.
  Image& img = MakeGraphic("Img", c, {500, 500}, {100, 40});
  h.Step();
  EXPECT_EQ(HitNames(h, {450, 480}).size(), 1u);    // lower-left corner is inside
  EXPECT_TRUE(HitNames(h, {449, 500}).empty());
  EXPECT_TRUE(HitNames(h, {500, 521}).empty());
  // No step follows the rotation: the hit test reads the current transform. The rect now covers x
  // 480 to 520 and y 450 to 550.
  img.transform().localEulerAngles({0, 0, 90});      // now 40 wide, 100 tall
  EXPECT_EQ(HitNames(h, {500, 545}).size(), 1u);
  EXPECT_TRUE(HitNames(h, {540, 500}).empty());
}

TEST(CanvasRaycasterTest, TargetsGroupsMasksAndSwitches) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Image& back = MakeGraphic("Back", c);
  Image& noTarget = MakeGraphic("NoTarget", c);
  noTarget.raycastTarget = false;
  Image& faint = MakeGraphic("Faint", c);
  faint.color(Color(1, 1, 1, 0.01f));   // nearly invisible images still catch taps
  Image& passThrough = MakeGraphic("PassThrough", c);
  // A group that does not block raycasts takes its whole subtree out of the hits, "Inner"
  // included.
  passThrough.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  // Children are placed from their parent's lower-left corner: these sit at its centre.
  Image& inner = MakeGraphic("Inner", passThrough, {100, 100}, {50, 50});
  Image& ignoring = MakeGraphic("Ignoring", passThrough, {100, 100}, {50, 50});
  // This group ignores the one above it, so the element is hit again although its parent is not.
  ignoring.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
  h.Step();
  EXPECT_EQ(HitNames(h, {540, 960}), (std::vector<std::string>{"Ignoring", "Faint", "Back"}));
  (void)back;
  (void)inner;

  // A mask clips the hits of what lies under it.
  Image& maskImg = MakeGraphic("Mask", c, {100, 100}, {100, 100});
  maskImg.gameObject().AddComponent<RectMask>();
  // The mask covers 50 to 150 on both axes, so this child is centred at (150, 50) and covers x 100
  // to 200 and y 0 to 100. The point (100, 60) is inside both, while (100, 40) is inside the child
  // but below the mask.
  MakeGraphic("Clipped", maskImg, {100, 0}, {100, 100});   // half inside the mask
  EXPECT_EQ(HitNames(h, {100, 60}), (std::vector<std::string>{"Clipped", "Mask"}));
  EXPECT_TRUE(HitNames(h, {100, 40}).empty());

  // Turning off events or the canvas itself each removes its elements from the hits, again without
  // a step in between.
  c.receivesEvents(false);
  EXPECT_TRUE(HitNames(h, {540, 960}).empty());
  c.receivesEvents(true);
  c.enabled(false);
  EXPECT_TRUE(HitNames(h, {540, 960}).empty());
}

TEST(CanvasRaycasterTest, NonInteractableButtonStillBlocks) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Button& under = MakeButton("Under", c);
  Button& over = MakeButton("Over", c);
  int underClicks = 0, overClicks = 0;
  under.onClick.AddListener([&] { ++underClicks; });
  over.onClick.AddListener([&] { ++overClicks; });
  over.interactable(false);
  h.Step();
  EXPECT_EQ(HitNames(h, {540, 960}).front(), "Over");
  EXPECT_FALSE(h.Tap("C/Over"));   // not interactable: the call reports it
  // The tap lands on the upper button, which takes it without clicking, and the lower one does not
  // get it instead.
  h.TapScreen({540, 960});
  EXPECT_EQ(overClicks, 0);
  EXPECT_EQ(underClicks, 0);
}

TEST(CanvasRaycasterTest, WorldCanvasesProjectThroughTheCameraBelowScreenCanvases) {
  Harness h;
  GameObject& camGo = *GameObject::Create("Main Camera");
  camGo.tag("MainCamera");
  camGo.transform().position({0, 0, -10});
  camGo.AddComponent<engine::Camera>().orthographicSize = 10;   // 96 px per unit on 1920 px
  Canvas& world = MakeCanvas("World", "Top", 30000);
  world.renderMode(RenderMode::WorldSpace);
  RectTransform& wrt = *world.gameObject().rectTransform();
  wrt.sizeDelta({4, 4});
  wrt.position({0, 0, 0});
  // The world canvas is 4 units wide, so (2, 2) from its lower-left corner is its centre. Two
  // units are 192 pixels, which puts the bubble at x 444 to 636 and y 864 to 1056 on the screen.
  MakeGraphic("Bubble", world, {2, 2}, {2, 2});   // centred on the world origin
  Canvas& screen = MakeCanvas("Screen", "Default", 0);
  MakeGraphic("Hud", screen, {540, 960}, {20, 20});
  h.Step();
  // Screen canvases are above world canvases whatever their sorting.
  EXPECT_EQ(HitNames(h, {540, 960}), (std::vector<std::string>{"Hud", "Bubble"}));
  // (630, 870) is still within the bubble but outside the 20-pixel "Hud", while x 640 is past the
  // bubble's edge at 636.
  EXPECT_EQ(HitNames(h, {540 + 90, 960 - 90}), (std::vector<std::string>{"Bubble"}));
  EXPECT_TRUE(HitNames(h, {540 + 100, 960}).empty());
  EXPECT_TRUE(h.Tap("World/Bubble") == false);   // its centre is under the HUD
  const auto& list = h.lastDrawList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].objectName, "Bubble");   // world first
  EXPECT_NEAR(list[0].corners[0].x, 444, 1e-3);
  EXPECT_NEAR(list[0].corners[2].y, 1056, 1e-3);
  EXPECT_EQ(list[1].objectName, "Hud");
}

// The canvas must not keep drawing and hit-testing through a camera that is gone.
TEST(CanvasRaycasterTest, WorldCanvasFallsBackToTheMainCameraWhenItsCameraIsDestroyed) {
  Harness h;
  GameObject& mainGo = *GameObject::Create("Main Camera");
  mainGo.tag("MainCamera");
  mainGo.transform().position({0, 0, -10});
  mainGo.AddComponent<engine::Camera>().orthographicSize = 10;
  GameObject& ownGo = *GameObject::Create("Own Camera");
  // Both cameras have the same position and size, so the same point must hit the bubble before and
  // after the switch.
  ownGo.transform().position({0, 0, -10});
  engine::Camera& own = ownGo.AddComponent<engine::Camera>();
  own.orthographicSize = 10;
  Canvas& world = MakeCanvas("World", "Top", 30000);
  world.renderMode(RenderMode::WorldSpace);
  world.worldCamera(&own);
  RectTransform& wrt = *world.gameObject().rectTransform();
  wrt.sizeDelta({4, 4});
  wrt.position({0, 0, 0});
  MakeGraphic("Bubble", world, {2, 2}, {2, 2});
  h.Step();
  EXPECT_EQ(world.worldCamera(), &own);
  engine::Destroy(&ownGo);
  // Destruction takes effect with the frame, so the canvas is asked for its camera only after this
  // step.
  h.Step();
  EXPECT_EQ(world.worldCamera(), nullptr);
  EXPECT_EQ(HitNames(h, {540 + 90, 960 - 90}), (std::vector<std::string>{"Bubble"}));
  // One more frame gives a draw list made wholly after the camera went, so the bubble in it was
  // drawn through the main camera.
  h.Step();
  ASSERT_EQ(h.lastDrawList().size(), 1u);
  EXPECT_EQ(h.lastDrawList()[0].objectName, "Bubble");
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}
