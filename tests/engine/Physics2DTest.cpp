/*
 * Builds small scenes of circles and boxes and checks what the 2D queries report about them: which
 * colliders are hit, how many, and in what order. A test first makes a Harness, then creates
 * colliders through the helpers, which hand back references to the live components, so later
 * changes to radius, offset or enabled state act on the scene being queried. Point queries are
 * expected to list the collider drawn on top first, while circle and collider overlaps are
 * expected in creation order. Rays go by distance, not by drawing order.
 */
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

CircleCollider2D& Circle(const char* name, Vector3 at, float radius) {
  GameObject& go = *GameObject::Create(name);
  go.transform().position(at);
  auto& c = go.AddComponent<CircleCollider2D>();
  c.radius = radius;
  return c;
}

BoxCollider2D& Box(const char* name, Vector3 at, Vector2 size) {
  GameObject& go = *GameObject::Create(name);
  go.transform().position(at);
  auto& c = go.AddComponent<BoxCollider2D>();
  c.size = size;
  return c;
}

// The renderer goes on the collider's own object, which is where the queries look for sorting. A
// collider that was not passed through here has no renderer, and that is a case of its own in the
// ordering tests.
SpriteRenderer& DrawnAs(Collider2D& c, const char* layer, int order) {
  auto& sr = c.gameObject().AddComponent<SpriteRenderer>();
  sr.sortingLayerName = layer;
  sr.sortingOrder = order;
  return sr;
}

std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
  std::vector<std::string> out;
  for (Collider2D* c : cs) out.push_back(c->gameObject().name());
  return out;
}

}  // namespace

TEST(Physics2DTest, TheFirstColliderAtAPointIsTheOneDrawnOnTop) {
  struct Case {
    const char* name;
    // sorting of the first and second collider; nullptr: no renderer
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    const char* want;
  } cases[] = {
      {"higher layer wins over order", "InGame", 0, "Default", 50, "A"},
      {"higher order on the same layer", "InGame", 1, "InGame", 2, "B"},
      {"a renderer beats none", "Default", -5, nullptr, 0, "A"},
      {"tie: the later collider", "InGame", 3, "InGame", 3, "B"},
      {"no renderers: the later collider", nullptr, 0, nullptr, 0, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Harness for each case: the count of 2 below holds only if the A and B of the case
    // before are gone.
    Harness local;
    auto& a = Box("A", {0, 0, 0}, {2, 2});
    auto& b = Circle("B", {0.5f, 0, 0}, 1);
    if (c.layerA) DrawnAs(a, c.layerA, c.orderA);
    if (c.layerB) DrawnAs(b, c.layerB, c.orderB);
    // The point is inside both shapes: the box spans -1 to 1, and the circle's centre at x = 0.5
    // is about 0.32 away with a radius of 1.
    Collider2D* top = Physics2D::OverlapPoint({0.2f, 0.1f});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject().name(), c.want);
    // A ray with no direction acts as a point test and has to pick the same collider as
    // OverlapPoint.
    EXPECT_EQ(Physics2D::Raycast({0.2f, 0.1f}, {0, 0}), top);
    std::vector<Collider2D*> all;
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0.1f}, all), 2);
    EXPECT_EQ(all.front(), top);
  }
}

// Creation order (Low, Top, Mid) differs from the expected order, so it cannot pass by accident.
// Mid has the highest order number, 9, yet comes after Top because the layer is compared first.
// Far begins at x = 4 and must not appear.
TEST(Physics2DTest, ThreeDeepStackComesTopFirst) {
  Harness h;
  auto& low = Circle("Low", {0, 0, 0}, 1);
  auto& top = Circle("Top", {0, 0, 0}, 1);
  auto& mid = Circle("Mid", {0, 0, 0}, 1);
  DrawnAs(low, "Default", 0);
  DrawnAs(top, "Page", 0);
  DrawnAs(mid, "InGame", 9);
  Circle("Far", {5, 0, 0}, 1);
  std::vector<Collider2D*> all;
  Physics2D::OverlapPointAll({0, 0}, all);
  EXPECT_EQ(Names(all), (std::vector<std::string>{"Top", "Mid", "Low"}));
}

TEST(Physics2DTest, ColliderThatDoesNotTakePartIsNeverReturned) {
  Harness h;
  auto& shown = Circle("Shown", {0, 0, 0}, 1);
  auto& disabled = Circle("Disabled", {0, 0, 0}, 1);
  auto& hidden = Circle("Hidden", {0, 0, 0}, 1);
  auto& doomed = Circle("Doomed", {0, 0, 0}, 1);
  GameObject& parent = *GameObject::Create("Parent");
  auto& underHidden = Circle("UnderHidden", {0, 0, 0}, 1);
  underHidden.transform().SetParent(&parent.transform());
  // Drawn above Shown, which has no renderer: if one of these four still took part, it would be
  // returned in place of Shown.
  for (Collider2D* c : {&disabled, &hidden, &doomed, &underHidden}) DrawnAs(*c, "Top", 100);
  disabled.enabled(false);
  hidden.gameObject().SetActive(false);
  parent.SetActive(false);
  Destroy(&doomed.gameObject());   // skipped from the call on, before the end of the frame

  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &shown);
  std::vector<Collider2D*> out;
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, out), 1);
  // Zero, because a collider does not count as overlapping itself and the others at the same place
  // are out of play.
  EXPECT_EQ(Physics2D::OverlapCollider(shown, out), 0);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 3, out), 1);
  // A collider that does not take part overlaps nothing itself.
  EXPECT_EQ(Physics2D::OverlapCollider(disabled, out), 0);
  h.Step();
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, out), 1);
  // Being disabled is not final: the collider is found again on the very next query, without a
  // frame in between.
  disabled.enabled(true);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, out), 2);
}

TEST(Physics2DTest, CircleOverlapCountsTouchingAtTheRadius) {
  Harness h;
  auto& self = Circle("Self", {0, 0, 0}, 1);
  Circle("Touching", {3, 0, 0}, 2);                   // centres 3 apart, radii sum 3
  Circle("Apart", {0, 3.01f, 0}, 2);
  Box("BoxEdge", {-2, 0, 0}, {2, 2});                 // its right edge at x = -1
  Box("BoxCorner", {1.7071f + 0.001f, 1.7071f + 0.001f, 0}, {2, 2});   // corner just outside
  // Large enough to cover all the others, so it would show up in the results if being disabled
  // were ignored.
  auto& off = Circle("Off", {0, 0, 0}, 5);
  off.enabled(false);
  std::vector<Collider2D*> out;
  EXPECT_EQ(Physics2D::OverlapCollider(self, out), 2);
  EXPECT_EQ(Names(out), (std::vector<std::string>{"Touching", "BoxEdge"}));   // creation order
  // Same centre and radius as Self, but a bare circle has no collider to leave out, so Self is
  // counted too. The list still holds two entries from the call before; the exact names below show
  // that a query replaces its contents.
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1, out), 3);
  EXPECT_EQ(Names(out), (std::vector<std::string>{"Self", "Touching", "BoxEdge"}));
  EXPECT_NE(out[0]->GetInstanceID(), out[1]->GetInstanceID());
}

// A circle whose radius is the distance from its centre to a point contains the point, for any
// distance the engine reports (Vector2::Distance); two circles whose radii sum to the distance
// between their centres touch.
TEST(Physics2DTest, ACircleOfTheReportedDistanceContainsThePoint) {
  Harness h;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> coord(-1000.0f, 1000.0f);
  auto& probe = Circle("Probe", {0, 0, 0}, 1);
  auto& other = Circle("Other", {0, 0, 0}, 0);
  std::vector<Collider2D*> out;
  // Failures are counted and checked after the loop, so a failing run tells how many of the 400
  // trials went wrong.
  int outside = 0, apart = 0, missedByQuery = 0;
  const int trials = 400;
  for (int i = 0; i < trials; ++i) {
    const Vector2 centre{coord(rng) * 0.37f, coord(rng) * 0.013f};
    const Vector2 point{coord(rng) * 1.91f, coord(rng) * 0.77f};
    probe.transform().position({centre.x, centre.y, 0});
    probe.radius = Vector2::Distance(centre, point);
    if (!probe.OverlapPoint(point)) ++outside;
    // Other may be hit as well, but Probe was created first and so must lead the list.
    if (Physics2D::OverlapCircleAll(point, 0, out) == 0 || out[0] != &probe) ++missedByQuery;
    // Split the distance between two circles.
    other.transform().position({point.x, point.y, 0});
    other.radius = probe.radius * 0.25f;
    probe.radius = probe.radius - other.radius;
    // The split radii can add up to slightly less than the distance after rounding. Such a trial
    // proves nothing about touching and is passed over.
    const bool touching = Vector2::Distance(centre, point) <= probe.radius + other.radius;
    if (touching && Physics2D::OverlapCollider(probe, out) == 0) ++apart;
  }
  EXPECT_EQ(outside, 0) << "of " << trials;
  EXPECT_EQ(missedByQuery, 0) << "of " << trials;
  EXPECT_EQ(apart, 0) << "of " << trials;
}

TEST(Physics2DTest, ShapesFollowOffsetAndScale) {
  Harness h;
  auto& c = Circle("C", {10, 0, 0}, 0.5f);
  c.offset = {1, 0};
  c.transform().localScale({-2, 3, 1});   // mirrored: the offset mirrors too; radius x3
  // The centre is 10 + 1 * -2 = 8 and the radius 0.5 * 3 = 1.5, so the right edge is at 9.5. The
  // bounds below are 2 * 1.5 = 3 wide.
  EXPECT_TRUE(c.OverlapPoint({8 + 1.5f, 0}));
  EXPECT_FALSE(c.OverlapPoint({8 + 1.51f, 0}));
  Bounds b = c.bounds();
  EXPECT_FLOAT_EQ(b.center.x, 8);
  EXPECT_FLOAT_EQ(b.size().x, 3);

  auto& box = Box("B", {0, 0, 0}, {2, 1});
  box.transform().localScale({2, 2, 1});
  box.transform().localEulerAngles({0, 0, 45});   // rotation is ignored
  // Size {2, 1} at scale 2 reaches 2 sideways and 1 up. If the 45 degrees counted, this corner
  // would be at about 2.12 along the box's own x axis, and so outside.
  EXPECT_TRUE(box.OverlapPoint({2, 1}));          // the corner counts
  EXPECT_FALSE(box.OverlapPoint({2.01f, 0}));
}

// Along the x axis the box covers 2.5 to 3.5 and the circle 5 to 7. A ray from x = 4 starts beyond
// the box and can reach only the circle.
TEST(Physics2DTest, RaycastTakesTheNearestEntry) {
  Harness h;
  auto& nearBox = Box("Near", {3, 0, 0}, {1, 1});
  auto& farCircle = Circle("Far", {6, 0, 0}, 1);
  DrawnAs(farCircle, "Top", 0);   // drawn on top, but farther along the ray
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10), &nearBox);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 2), nullptr);     // stops short of x = 2.5
  EXPECT_EQ(Physics2D::Raycast({4, 0}, {1, 0}, 10), &farCircle);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {-1, 0}, 10), nullptr);
  EXPECT_EQ(Physics2D::Raycast({6, 0.5f}, {0, 1}, 0), &farCircle);   // point test
}
