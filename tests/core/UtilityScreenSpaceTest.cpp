/*
 * Checks the conversion from world points to canvas and rectangle coordinates, and the hit test
 * for a pointer over the UI. The fixture's screen has fixed, round proportions, so each expected
 * number can be worked out by hand from 192 pixels a unit.
 */
#include <gtest/gtest.h>

#include "core/Utility.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "tests/engine/UiTestScene.h"

namespace {

using Kestovar::Utility;

// A 1080 x 1920 screen, a main camera at the origin showing 5 units above and below the centre
// (192 pixels a unit) and a screen canvas over it.
class ScreenSpaceTest : public ::testing::Test {
 protected:
  ScreenSpaceTest() {
    auto go = engine::GameObject::Create("Main Camera");
    go->tag("MainCamera");
    go->transform().position(engine::Vector3(0, 0, -10));
    go->AddComponent<engine::Camera>().orthographicSize = 5;
    h.Step();
  }
  engine::testing::Harness h;
  // Declared after h, so the harness exists before the canvas is made; both are ready before the
  // constructor body adds the camera.
  engine::ui::Canvas& canvas = uitest::MakeCanvas("Canvas", "Default", 0);
};

void ExpectNear(engine::Vector3 got, engine::Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.z, want.z, 1e-3);
}

TEST_F(ScreenSpaceTest, WorldPointLandsOnTheCanvasUnderIt) {
  h.Step();
  struct Case {
    engine::Vector3 world, ui;
  };
  // The lower-left corner is the origin: (1, 2) gives 540 + 192 = 732 and 960 + 384 = 1344.
  const Case cases[] = {
      {{0, 0, 0}, {540, 960, 0}},
      {{1, 2, 0}, {732, 1344, 0}},
      {{-2.8125f, -5, 3}, {0, 0, 0}},  // the lower-left corner; depth does not matter
  };
  for (const auto& c : cases) ExpectNear(Utility::worldToUISpace(&canvas, c.world), c.ui);
}

TEST_F(ScreenSpaceTest, LocalPointIsRelativeToTheGivenRectangle) {
  auto& panel = uitest::MakeGraphic("Panel", canvas, {100, 200}, {50, 50});
  h.Step();
  struct Case {
    engine::Transform* parent;
    engine::Vector3 world;
    engine::Vector2 local;
  };
  // Points are measured from the rectangle's own position. The canvas counts from its centre, so
  // (1, 2) is (192, 384); the panel sits at (100, 200), so canvas point (732, 1344) becomes (632,
  // 1144).
  const Case cases[] = {
      {&canvas.transform(), {1, 2, 0}, {192, 384}},
      {&canvas.transform(), {0, 0, 0}, {0, 0}},
      {&panel.transform(), {1, 2, 0}, {632, 1144}},
      {&panel.transform(), {-2.8125f, -5, 0}, {-100, -200}},
  };
  for (const auto& c : cases) {
    const engine::Vector2 got = Utility::worldToLocalUISpace(c.parent, c.world);
    EXPECT_NEAR(got.x, c.local.x, 1e-3);
    EXPECT_NEAR(got.y, c.local.y, 1e-3);
  }
}

TEST_F(ScreenSpaceTest, MissingOrPlainTargetsGiveTheirFallbacks) {
  // Without a canvas the world point comes back unchanged, while a missing or plain parent gives
  // zero.
  ExpectNear(Utility::worldToUISpace(nullptr, {1, 2, 3}), {1, 2, 3});
  auto plain = engine::GameObject::Create("Plain");  // no rectangle
  const engine::Vector2 local = Utility::worldToLocalUISpace(&plain->transform(), {1, 2, 0});
  EXPECT_EQ(local.x, 0);
  EXPECT_EQ(local.y, 0);
  EXPECT_EQ(Utility::worldToLocalUISpace(nullptr, {1, 2, 0}).x, 0);
}

TEST_F(ScreenSpaceTest, PointerOverUiOnlyWhereAnElementIs) {
  // The button covers 440 to 640 across and 860 to 1060 up, so (445, 870) is just inside its
  // corner and y = 1061 just above its top edge.
  uitest::MakeGraphic("Button", canvas, {540, 960}, {200, 200});
  h.Step();
  EXPECT_TRUE(Utility::IsPointerOverUIObject({540, 960}));
  EXPECT_TRUE(Utility::IsPointerOverUIObject({445, 870}));
  EXPECT_FALSE(Utility::IsPointerOverUIObject({10, 10}));
  EXPECT_FALSE(Utility::IsPointerOverUIObject({540, 1061}));
}

}  // namespace
