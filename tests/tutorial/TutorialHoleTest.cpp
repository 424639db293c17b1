/*
 * Checks the rectangle that TutorialHighlight computes around a target object. Compute chooses its
 * path by what the target is: an element on a world canvas, one on an overlay canvas, an element
 * with no usable canvas, a collider, or none of these. The hole's corners are fractions of a 1080
 * by 1920 screen, while its screenArea is the same rectangle in pixels. The expected numbers
 * follow from size, scale, pivot and padding, and the last tests cover the mask switch and the
 * counter text.
 */
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/tutorial/StepTestBed.h"
#include "tutorial/TutorialHighlight.h"

namespace tuttest {
namespace {

namespace H = Kestovar::TutorialHighlight;

class TutorialHoleTest : public StepTestBed {
 protected:
  // The defaults describe the plain case: centre from the computed size, signed scale and a
  // collider width factor of 1. A test names just what it varies.
  static H::Options With(float padding, H::CentreSize centre = H::CentreSize::Computed, bool absX = false,
                         float width = 1) {
    H::Options o;
    o.padding = padding;
    o.centre = centre;
    o.absoluteScaleX = absX;
    o.colliderWidth = width;
    return o;
  }
  // The default tolerance of 1e-4 is about 0.1 pixel across and 0.2 pixel up, enough for the
  // five-digit numbers the tests write down.
  static void ExpectHole(const H::Hole& hole, engine::Vector2 lo, engine::Vector2 hi, float eps = 1e-4f) {
    EXPECT_NEAR(hole.min.x, lo.x, eps);
    EXPECT_NEAR(hole.min.y, lo.y, eps);
    EXPECT_NEAR(hole.max.x, hi.x, eps);
    EXPECT_NEAR(hole.max.y, hi.y, eps);
  }
};

// The camera shows 20 units in height and 20 * 1080 / 1920 = 11.25 in width. The 2 by 1 element
// padded by 1.5 is 3 by 1.5, so it covers 3 / 11.25 = 0.26667 of the width and 1.5 / 20 = 0.075 of
// the height, centred on 0.5.
TEST_F(TutorialHoleTest, AWorldCanvasElementIsProjectedThroughTheModeCamera) {
  engine::Camera& cam = Camera(10);
  engine::GameObject& element = Element("Bubble", {2, 1}, {0, 0}, {0.5f, 0.5f}, &worldRoot->transform());
  const H::Hole hole = H::Compute(element, H::ModeCamera(), With(1.5f));
  EXPECT_EQ(hole.kind, H::Kind::WorldUi);
  ExpectHole(hole, {0.36667f, 0.4625f}, {0.63333f, 0.5375f});
  // The tap area is the same rectangle in pixels.
  EXPECT_NEAR(hole.screenArea.x, 0.36667f * 1080, 0.05f);
  EXPECT_NEAR(hole.screenArea.height, 0.075f * 1920, 0.05f);

  // Without the camera there is no hole.
  cam.gameObject().SetActive(false);
  // A missing camera is flagged and leaves the hole unframed. That differs from the empty hole of
  // an element without a usable canvas, which still counts as framed.
  EXPECT_TRUE(H::Compute(element, nullptr, With(1.5f)).missingCamera);
  EXPECT_FALSE(H::Compute(element, nullptr, With(1.5f)).framed());
}

TEST_F(TutorialHoleTest, AnOverlayElementIsFramedAroundItsCentreInScreenFractions) {
  struct Case {
    const char* name;
    engine::Vector2 size, at, pivot;
    float scale, padding;
    H::CentreSize centre;
    engine::Vector2 lo, hi;
  };
  // In the first case 200 * 1.5 / 2 = 150, so the left edge is (540 - 150) / 1080 = 0.36111. In
  // the last, 100 scaled by 2 reaches 100 to each side of 300, which gives 200 / 1080 = 0.18519.
  const Case cases[] = {
      {"centred button",
       {200, 100},
       {540, 960},
       {0.5f, 0.5f},
       1,
       1.5f,
       H::CentreSize::Declared,
       {0.36111f, 0.46094f},
       {0.63889f, 0.53906f}},
      // Placed by its lower-left corner: the centre is half its size further.
      {"lower-left pivot",
       {200, 100},
       {540, 960},
       {0, 0},
       1,
       1.5f,
       H::CentreSize::Declared,
       {(640 - 150) / 1080.f, (1010 - 75) / 1920.f},
       {(640 + 150) / 1080.f, (1010 + 75) / 1920.f}},
      {"scaled twice, padding 1",
       {100, 50},
       {300, 400},
       {0.5f, 0.5f},
       2,
       1,
       H::CentreSize::Computed,
       {0.18519f, 0.18229f},
       {0.37037f, 0.23438f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& element = Element(c.name, c.size, c.at, c.pivot);
    element.transform().localScale({c.scale, c.scale, 1});
    // Set after the scale and in screen pixels, so c.at is where the pivot lies, whatever the
    // pivot is.
    element.rectTransform()->position({c.at.x, c.at.y, 0});
    const H::Hole hole = H::Compute(element, nullptr, With(c.padding, c.centre));
    EXPECT_EQ(hole.kind, H::Kind::OverlayUi);
    ExpectHole(hole, c.lo, c.hi);
  }
}

// The pivot is at the left edge, so the centre lies half a width to its right. Declared, that is
// -100 / 2 = -50; computed, it is +150. Taking off half the extent of 300 gives at.x - 200 and
// at.x.
TEST_F(TutorialHoleTest, TheDeclaredSizeAndTheComputedSizePlaceTheCentreApart) {
  // Stretched across a 400 wide parent with 100 taken off: declared width -100, computed 300.
  engine::GameObject& parent = Element("Parent", {400, 200}, {540, 960});
  auto child = engine::GameObject::CreateUI("Child", &parent.transform());
  engine::ui::RectTransform* rt = child->rectTransform();
  rt->anchorMin({0, 0});
  rt->anchorMax({1, 1});
  rt->pivot({0, 0});
  rt->sizeDelta({-100, 0});
  rt->anchoredPosition({0, 0});
  // Read once the anchors, pivot and size are set, since each of them can move the element.
  const engine::Vector3 at = rt->position();
  const H::Hole declared = H::Compute(*child, nullptr, With(1, H::CentreSize::Declared));
  const H::Hole computed = H::Compute(*child, nullptr, With(1, H::CentreSize::Computed));
  EXPECT_NEAR(declared.screenArea.x, at.x - 50 - 150, 0.01f);
  EXPECT_NEAR(computed.screenArea.x, at.x, 0.01f);
  // The extent is the computed one in both.
  EXPECT_NEAR(declared.screenArea.width, 300, 0.01f);
  EXPECT_NEAR(computed.screenArea.width, 300, 0.01f);
}

TEST_F(TutorialHoleTest, ACameraCanvasOrNoCanvasGivesTheEmptyHole) {
  auto cameraCanvas = engine::GameObject::CreateUI("CameraCanvas");
  cameraCanvas->AddComponent<engine::ui::Canvas>().renderMode(engine::ui::RenderMode::ScreenSpaceCamera);
  engine::GameObject& drawn =
      Element("Drawn", {200, 100}, {540, 960}, {0.5f, 0.5f}, &cameraCanvas->transform());
  auto loose = engine::GameObject::CreateUI("Loose");
  for (engine::GameObject* target : {&drawn, loose.get()}) {
    const H::Hole hole = H::Compute(*target, nullptr, With(1.5f));
    EXPECT_EQ(hole.kind, H::Kind::EmptyUi) << target->name();
    ExpectHole(hole, {0, 0}, {0, 0});
    // The rectangle has no area, yet the hole counts as framed, so code that asks framed() must
    // not take it to mean a visible opening.
    EXPECT_TRUE(hole.framed());
  }
  // Neither an element nor a collider: nothing.
  auto plain = engine::GameObject::Create("Plain");
  EXPECT_EQ(H::Compute(*plain, nullptr, With(1.5f)).kind, H::Kind::None);
}

TEST_F(TutorialHoleTest, AColliderIsFramedInTheWorldWithItsWidthAndScaleVariants) {
  engine::Camera& cam = Camera(10);
  const float worldWidth = 2 * cam.orthographicSize * 1080.f / 1920.f;
  const float worldHeight = 2 * cam.orthographicSize;
  struct Case {
    const char* name;
    float scaleX;
    bool absX;
    float width;
    float reach;  // world units to each side of the centre
  };
  // Half of 2 * 1.5 is a reach of 1.5, and the width factor 5 makes it 7.5. The wide hole runs
  // from x -6.5 to 8.5 while the camera shows about -5.6 to 5.6, so its fractions lie below 0 and
  // above 1 and are not clamped.
  for (const Case& c : {Case{"plain", 1, false, 1, 1.5f}, Case{"five-fold", 1, true, 5, 7.5f},
                        Case{"mirrored, absolute", -1, true, 5, 7.5f}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject& building = Building(c.name, {2, 1}, {1, 2, 0}, {c.scaleX, 1, 1});
    const H::Hole hole = H::Compute(building, &cam, With(1.5f, H::CentreSize::Computed, c.absX, c.width));
    EXPECT_EQ(hole.kind, H::Kind::Collider);
    // Turns the fraction back into a world x, with 0.5 as the camera's centre, and measures its
    // distance from the building's centre at x = 1.
    EXPECT_NEAR(1 - (hole.min.x - 0.5f) * worldWidth, c.reach, 1e-3f) << "left";
    EXPECT_NEAR((hole.max.x - 0.5f) * worldWidth - 1, c.reach, 1e-3f) << "right";
    // The height stays 1 * 1.5 in all three cases: the collider width factor acts on x alone.
    EXPECT_NEAR((hole.max.y - hole.min.y) * worldHeight, 1.5f, 1e-3f) << "1.5 times its height";
  }
  // Mirrored without the absolute value the corners swap sides.
  engine::GameObject& mirrored = Building("mirrored", {2, 1}, {1, 2, 0}, {-1, 1, 1});
  const H::Hole swapped = H::Compute(mirrored, &cam, With(1.5f));
  // A signed scale of -1 puts min.x at world x 2.5 and max.x at -0.5, so nothing may assume that
  // min is below max unless absoluteScaleX is set.
  EXPECT_GT(swapped.min.x, swapped.max.x);
}

// The scaled size is 200 by 120. A quarter of the width lies left of the pivot and the full height
// below it, so the corner is at (250, 80). No padding is applied here.
TEST_F(TutorialHoleTest, AScreenRectangleTakesThePivotShareOfTheScaledSize) {
  engine::GameObject& element = Element("Box", {100, 40}, {300, 200}, {0.25f, 1});
  element.transform().localScale({2, 3, 1});
  element.rectTransform()->position({300, 200, 0});
  const engine::Rect r = H::ScreenRect(*element.rectTransform());
  EXPECT_FLOAT_EQ(r.x, 300 - 200 * 0.25f);
  EXPECT_FLOAT_EQ(r.y, 200 - 120);
  EXPECT_FLOAT_EQ(r.width, 200);
  EXPECT_FLOAT_EQ(r.height, 120);
}

TEST_F(TutorialHoleTest, TheDefineRowOverridesTheMaskSwitchOnlyWhenItExists) {
  EXPECT_TRUE(H::MaskSwitch(true));
  EXPECT_FALSE(H::MaskSwitch(false));
  // The order matters: the two checks above need the row to be absent, so that the step's own flag
  // is returned. From here on the row's 0 wins over true.
  Define("tutorial_mask", 0);
  EXPECT_FALSE(H::MaskSwitch(true));
}

TEST_F(TutorialHoleTest, ADefineRowOfOneTurnsTheMaskOnWhateverTheStepSays) {
  Define("tutorial_mask", 1);
  EXPECT_TRUE(H::MaskSwitch(false));
}

TEST_F(TutorialHoleTest, TheCounterColoursItsFirstNumber) {
  EXPECT_EQ(H::CounterText(0, 3), "<color=\"#3EA4C8\">0</color>/3");
}

}  // namespace
}  // namespace tuttest
