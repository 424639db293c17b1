/*
 * Pins down the math types, the transform hierarchy, anchor layout, type names, layer masks and
 * instance ids against numbers that can be worked out by hand. The math tests use plain values and
 * need no engine. The tests that create game objects build a Harness first, so as a local it is
 * destroyed last, after the object handles declared below it. ExpectNear absorbs the float error
 * of chained rotations and scales, while results that should not drift are compared with
 * EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/system/Color.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::testing::Harness;

namespace game_ns {
class PopupMessage : public Component {};
}  // namespace game_ns

namespace {

// Compares per component with a tolerance of 1e-4, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(MathTest, EulerAnglesApplyZThenXThenYAndReadBackInRange) {
  struct Case {
    Vector3 euler;
  };
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(350, 5, 180), Vector3(45, 0, 90)}) {
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.eulerAngles();
    // Compares rotations and not angles, because several angle triples describe one rotation and
    // the triple read back may differ from the one put in.
    EXPECT_TRUE(Quaternion::Euler(back) == q) << e.x << "," << e.y << "," << e.z;
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0);
      EXPECT_LT(v, 360);
    }
  }
  // z first, then x, then y.
  Quaternion q = Quaternion::Euler(90, 90, 0);
  // Up is turned by x into (0, 0, 1) and then by y into (1, 0, 0). With y first, up would not move
  // under y and would end at (0, 0, 1), so this input tells the two orders apart.
  ExpectNear(q * Vector3(0, 1, 0),
             Quaternion::Euler(0, 90, 0) * (Quaternion::Euler(90, 0, 0) * Vector3(0, 1, 0)));
  ExpectNear(Quaternion::Euler(0, 180, 0) * Vector3(1, 0, 0), Vector3(-1, 0, 0));
}

TEST(MathTest, VectorsNormalizeToZeroWhenTooShortAndCompareApproximately) {
  // A length of 0.00001 is too short to give a direction, so the result is the zero vector and not
  // a division by a tiny number.
  EXPECT_EQ(Vector2(0.00001f, 0).normalized(), Vector2::zero());
  // The two offsets, 5e-6 and 2e-5, lie on either side of the tolerance that operator== allows.
  EXPECT_TRUE(Vector2(1, 1) == Vector2(1 + 5e-6f, 1));
  EXPECT_FALSE(Vector2(1, 1) == Vector2(1 + 2e-5f, 1));
  // The factor 2 is clamped to 1, so Lerp stops at the end value and does not extrapolate to 20.
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2), Vector3(10, 0, 0));
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90, 1e-4);
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90, 1e-4);
}

TEST(MathTest, ColorToBytesRoundsHalfToEvenAndClamps) {
  struct Case {
    float in;
    int out;
  };
  // Scaled by 255 the first four inputs are exact halves: 127.5 goes to 128, 1.5 to 2, 2.5 to 2
  // and 0.5 to 0. Rounding halves up would give 3 and 1 for the last two. Inputs outside 0 to 1
  // are clamped.
  for (Case c : {Case{0.5f, 128}, Case{1.5f / 255.0f, 2}, Case{2.5f / 255.0f, 2}, Case{0.5f / 255.0f, 0},
                 Case{-1, 0}, Case{2, 255}, Case{1, 255}}) {
    Color32 b = Color(c.in, 0, 0, 1);
    EXPECT_EQ(b.r, c.out) << c.in;
  }
}

TEST(MathTest, MatrixInverseUndoesTRS) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({5, -6, 7})), {5, -6, 7});
}

TEST(TransformTest, WorldPlacementThroughScaledRotatedParents) {
  Harness h;
  auto parent = GameObject::Create("P");
  parent->transform().localPosition({10, 0, 0});
  parent->transform().localScale({2, 2, 2});
  parent->transform().localEulerAngles({0, 0, 90});
  auto child = GameObject::Create("C", &parent->transform());
  child->transform().localPosition({1, 0, 0});
  // Scale applies first, then rotation, then translation: (1, 0, 0) grows to (2, 0, 0), turns by
  // 90 degrees to (0, 2, 0) and moves by the parent's (10, 0, 0).
  ExpectNear(child->transform().position(), {10, 2, 0});
  child->transform().position({4, 4, 0});
  ExpectNear(child->transform().position(), {4, 4, 0});
  // Keeping the world placement when re-parenting.
  auto other = GameObject::Create("O");
  other->transform().localPosition({-5, 0, 0});
  // With true the local values are recomputed against the new parent. That parent has no scale of
  // its own, so the doubled size has to move into the child's own scale for lossyScale to stay at
  // 2.
  child->transform().SetParent(&other->transform(), true);
  ExpectNear(child->transform().position(), {4, 4, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  child->transform().SetParent(&parent->transform(), false);
  // With false the local values are carried over unchanged. Under the previous parent at (-5, 0,
  // 0) the world position (4, 4, 0) was stored as (9, 4, 0), and that is what remains.
  ExpectNear(child->transform().localPosition(), {9, 4, 0});
}

TEST(TransformTest, HierarchyOrderSiblingIndexAndFind) {
  Harness h;
  auto root = GameObject::Create("Root");
  auto a = GameObject::Create("A", &root->transform());
  auto b = GameObject::Create("B", &root->transform());
  auto deep = GameObject::Create("Deep", &b->transform());
  b->SetActive(false);
  EXPECT_EQ(root->transform().Find("B/Deep"), &deep->transform());  // inactive found by Transform::Find
  EXPECT_EQ(GameObject::Find("Root/B/Deep"), nullptr);               // but not by GameObject::Find
  EXPECT_EQ(GameObject::Find("Root/A"), a.get());
  // Out-of-range indices are clamped: -4 puts the object first, and 99 puts it last, which is
  // index 1 of two children.
  b->transform().SetSiblingIndex(-4);
  EXPECT_EQ(root->transform().GetChild(0), &b->transform());
  b->transform().SetSiblingIndex(99);
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  a->transform().SetParent(&root->transform());  // same parent: nothing changes
  EXPECT_EQ(a->transform().GetSiblingIndex(), 0);
  // No cycles.
  root->transform().SetParent(&deep->transform());
  // Deep is a descendant of Root, so the request is refused and Root keeps having no parent.
  EXPECT_EQ(root->transform().parent(), nullptr);
  // B is still inactive here, so the harness lookup, unlike GameObject::Find, reaches inactive
  // objects. A leading // matches at any depth, without the path from the root.
  EXPECT_EQ(h.Find("Root/B/Deep"), deep.get());
  EXPECT_EQ(h.Find("//Deep"), deep.get());
  auto a2 = GameObject::Create("A", &root->transform());
  // The bracketed index counts from zero among siblings of the same name, so A[1] is the second A
  // and A[2] does not exist.
  EXPECT_EQ(h.Find("Root/A[1]"), a2.get());
  EXPECT_EQ(h.Find("Root/A[2]"), nullptr);
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDisablesAndChildrenFollowTheirRootsScene) {
  Harness h;
  class Counter : public Component {
   public:
    int disables = 0;
    void OnDisable() override { ++disables; }
  };
  auto off = GameObject::Create("Off");
  off->SetActive(false);
  auto g = GameObject::Create("G");
  auto& c = g->AddComponent<Counter>();
  g->transform().SetParent(&off->transform());
  // The object stays active by its own flag, but its new parent is inactive, so the move alone
  // must send one OnDisable.
  EXPECT_EQ(c.disables, 1);
  EXPECT_FALSE(g->activeInHierarchy());
  DontDestroyOnLoad(*off);
  // The call names the parent, and the child moves with it because it follows the scene of its
  // root.
  EXPECT_EQ(&g->scene(), &World::Current()->persistentScene());
  DontDestroyOnLoad(*g);  // a child: refused
  // The count covers the whole test, so it also shows that the accepted call on the root logged
  // nothing.
  EXPECT_EQ(h.CountLogs(LogType::Warning), 1);
}

TEST(TransformTest, RectTransformPlacesByAnchorsAndClonesItsRectFields) {
  Harness h;
  auto parent = GameObject::CreateUI("Panel");
  auto* prt = parent->rectTransform();
  prt->sizeDelta({400, 200});
  auto child = GameObject::CreateUI("Item", &parent->transform());
  auto* rt = child->rectTransform();
  rt->anchorMin({0, 1});
  rt->anchorMax({0, 1});
  rt->pivot({0, 1});
  rt->sizeDelta({100, 50});
  rt->anchoredPosition({10, -20});
  // Both anchors sit at the parent's top left corner, which is (-200, 100) for a 400 by 200 panel
  // measured from its centre. Adding the anchored (10, -20) gives (-190, 80).
  ExpectNear(rt->localPosition(), {-190, 80, 0});
  // The rect is relative to the pivot. With the pivot at the top left, it starts at x 0 and
  // reaches 50 down, hence y -50.
  EXPECT_EQ(rt->rect(), Rect(0, -50, 100, 50));
  prt->sizeDelta({600, 200});  // the anchored position holds
  EXPECT_EQ(rt->anchoredPosition(), Vector2(10, -20));
  // Widening the parent to 600 moves its left edge to -300, so the same anchored offset now gives
  // -290.
  ExpectNear(rt->localPosition(), {-290, 80, 0});
  rt->localPosition({0, 0, 5});
  // Setting the local position works backwards to the anchored one: 0 - (-300) is 300 and 0 - 100
  // is -100. The z of 5 has no part in it.
  EXPECT_EQ(rt->anchoredPosition(), Vector2(300, -100));
  EXPECT_EQ(GameObject::Create("Plain")->rectTransform(), nullptr);
}

TEST(TypeNameTest, FullAndShortNames) {
  EXPECT_EQ(FullTypeName<game_ns::PopupMessage>(), "game_ns.PopupMessage");
  EXPECT_EQ(ShortTypeName<game_ns::PopupMessage>(), "PopupMessage");
  Harness h;
  // The handle from Create is a temporary that is gone after this statement, while c is used on
  // the next line, so the object has to outlive its handle.
  Component& c = GameObject::Create("X")->AddComponent<game_ns::PopupMessage>();
  EXPECT_EQ(ShortTypeNameOf(c), "PopupMessage");
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  // A mask has one bit per layer number: Default is bit 0 and SnapShot bit 8, together 257.
  EXPECT_EQ(LayerMask::GetMask({"Default", "SnapShot"}), 1 | (1 << 8));
}

TEST(InstanceIdTest, IdsAreNeverReusedAcrossEngines) {
  int first;
  {
    // The inner block ends the first engine before the second one is built, so the id counter has
    // to survive the engine's destruction.
    Harness h;
    first = GameObject::Create("A")->GetInstanceID();
  }
  Harness h;
  EXPECT_GT(GameObject::Create("A")->GetInstanceID(), first);
}

}  // namespace
