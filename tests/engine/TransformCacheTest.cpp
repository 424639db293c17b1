// World placements are cached; these tests read a placement, change something it depends on and
// check that the next read follows, against placements walked up from the local values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// The placement walked up the parents from the local values, as if nothing were cached.
struct Walked {
  Matrix4x4 matrix;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// Starts from the local values and climbs to the root, putting each parent's matrix and rotation
// on the left, since a parent's placement applies after its child's. No world getter is called, so
// no cached world placement can leak into the expected values.
Walked Walk(const Transform& t) {
  Walked w;
  w.matrix = t.localMatrix();
  w.rotation = t.localRotation();
  w.scale = t.localScale();
  for (const Transform* p = t.parent(); p; p = p->parent()) {
    w.matrix = p->localMatrix() * w.matrix;
    w.rotation = p->localRotation() * w.rotation;
    // Factors multiply axis by axis with no regard to the rotations between them, and lossyScale
    // is held to that same plain product.
    w.scale = Vector3::Scale(w.scale, p->localScale());
  }
  // Read from the finished matrix, so parents' rotations and scales are already in it.
  w.position = w.matrix.GetPosition();
  return w;
}

// Any index other than 0 and 1 reads z, so callers keep to 0 to 2.
float At(Vector3 v, int i) {
  return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

// Within 1e-4 of the magnitudes involved: the cache multiplies in another order (rounding apart
// by a few units in the last place of the largest term), a stale value is far off.
::testing::AssertionResult Close(float a, float b, float magnitude = 0) {
  // The 1 leaves an allowance of 1e-4 around zero, where a relative one would vanish. For 1000
  // against 1000.1 the allowance is about 0.2. A NaN fails the comparison and so is reported as a
  // difference.
  if (std::fabs(a - b) <= 1e-4f * (1 + std::fabs(a) + std::fabs(b) + magnitude))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

::testing::AssertionResult Follows(const Transform& t) {
  // The expected side comes from the local values, the other side from the world getters. Those
  // reads also fill the caches, which is why tests call this before an edit as well as after it.
  const Walked w = Walk(t);
  const Vector3 p = t.position(), s = t.lossyScale();
  const Quaternion q = t.rotation();
  const Matrix4x4 m = t.localToWorldMatrix();
  const Matrix4x4 inv = t.worldToLocalMatrix();
  float magnitude = 0;
  // Takes the largest entry in the upper three rows of the matrices of this transform and all its
  // ancestors. A child at -1000 under a parent at 1000 stands at 0 but carries the rounding of
  // numbers around 1000, so its own position would allow too little.
  for (const Transform* a = &t; a; a = a->parent()) {
    const Walked up = Walk(*a);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) magnitude = std::max(magnitude, std::fabs(up.matrix.m[r][c]));
  }
  for (int i = 0; i < 3; ++i) {
    if (!Close(At(p, i), At(w.position, i), magnitude))
      return ::testing::AssertionFailure() << t.name() << " position " << i;
    // A scale is a product without sums that could cancel, so it needs no extra magnitude.
    if (!Close(At(s, i), At(w.scale, i))) return ::testing::AssertionFailure() << t.name() << " scale " << i;
  }
  // q and -q are the same rotation.
  const float dot =
      std::fabs(q.x * w.rotation.x + q.y * w.rotation.y + q.z * w.rotation.z + q.w * w.rotation.w);
  // The dot product of two quaternions reaches the product of their lengths only when they point
  // along the same line. Comparing with that product instead of 1 lets both drift slightly from
  // unit length over a long chain.
  const float norms = std::sqrt((q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w) *
                                (w.rotation.x * w.rotation.x + w.rotation.y * w.rotation.y +
                                 w.rotation.z * w.rotation.z + w.rotation.w * w.rotation.w));
  if (!Close(dot, norms)) return ::testing::AssertionFailure() << t.name() << " rotation";
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (!Close(m.m[r][c], w.matrix.m[r][c], magnitude))
        return ::testing::AssertionFailure() << t.name() << " matrix";
  const Vector3 probe{1.5f, -2, 0.25f};
  // Out to world space and back must return the probe, which ties the cached inverse to the cached
  // matrix. Its three components differ, so swapped axes would show.
  const Vector3 back = inv.MultiplyPoint3x4(m.MultiplyPoint3x4(probe));
  // A zero factor flattens space and leaves no inverse to check.
  if (w.scale.x != 0 && w.scale.y != 0 && w.scale.z != 0)
    for (int i = 0; i < 3; ++i)
      if (std::fabs(At(back, i) - At(probe, i)) > 1e-3f)
        return ::testing::AssertionFailure() << t.name() << " inverse";
  return ::testing::AssertionSuccess();
}

// The position is local to the parent: Leaf at (0, 0, 3) under Mid at (0, 2, 0) under Root at (1,
// 0, 0) stands at (1, 2, 3).
Transform& Make(const char* name, Transform* parent, Vector3 at) {
  Transform& t = GameObject::Create(name, parent)->transform();
  t.localPosition(at);
  return t;
}

}  // namespace

TEST(TransformCacheTest, AChildFollowsItsParentMovedAfterTheChildWasRead) {
  Harness h;
  Transform& root = Make("Root", nullptr, {1, 0, 0});
  Transform& mid = Make("Mid", &root, {0, 2, 0});
  Transform& leaf = Make("Leaf", &mid, {0, 0, 3});
  ASSERT_TRUE(Follows(leaf));
  // The steps pile up, each acting on what the earlier ones left. None touches the leaf itself, so
  // whatever it reports anew must have reached it from above.
  struct Step {
    const char* what;
    void (*apply)(Transform& root, Transform& mid);
  } steps[] = {
      {"root moved",
       [](Transform& r, Transform&) {
         r.position({-4, 5, 6});
       }},
      {"root rotated",
       [](Transform& r, Transform&) {
         r.localEulerAngles({0, 0, 90});
       }},
      {"root scaled",
       [](Transform& r, Transform&) {
         // The factors differ and one is negative, so the levels below are stretched and mirrored
         // as well as moved.
         r.localScale({2, -1, 0.5f});
       }},
      {"middle rotated in world",
       [](Transform&, Transform& m) { m.rotation(Quaternion::Euler(10, 20, 30)); }},
      {"middle translated",
       [](Transform&, Transform& m) {
         m.Translate({0.5f, 0.5f, 0});
       }},
      {"middle turned",
       [](Transform&, Transform& m) {
         m.Rotate({0, 45, 0});
       }},
      {"root's world euler",
       [](Transform& r, Transform&) {
         r.eulerAngles({0, 180, 0});
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ASSERT_TRUE(Follows(leaf));  // read first, so a cache is there to go stale
    ASSERT_TRUE(Follows(mid));
    s.apply(root, mid);
    // The leaf comes first, before any world reading of its parents could refresh them on its
    // behalf.
    EXPECT_TRUE(Follows(leaf));
    EXPECT_TRUE(Follows(mid));
    EXPECT_TRUE(Follows(root));
  }
}

TEST(TransformCacheTest, ScaleAndRotationChainsMultiplyThroughEveryLevel) {
  Harness h;
  Transform* parent = nullptr;
  std::vector<Transform*> chain;
  // Each link hangs on the one before it, so the last has five ancestors.
  for (int i = 0; i < 6; ++i) {
    Transform& t = Make("Link", parent, {1, 0, 0});
    t.localScale({2, 0.5f, -1});
    t.localEulerAngles({0, 0, 30});
    chain.push_back(&t);
    parent = &t;
  }
  Transform& tip = *chain.back();
  // Six levels multiply up: 2 to the sixth is 64, 0.5 to the sixth is 1/64, and six factors of -1
  // give 1.
  EXPECT_TRUE(Close(tip.lossyScale().x, 64));
  EXPECT_TRUE(Close(tip.lossyScale().y, 1.0f / 64));
  EXPECT_TRUE(Close(tip.lossyScale().z, 1));
  EXPECT_TRUE(Close(tip.right().x, -1));  // six turns of 30 degrees
  // A change half way up reaches the tip, and only what is below it changes.
  const Vector3 above = chain[1]->position();
  chain[2]->localScale({1, 1, 1});
  chain[2]->localEulerAngles({0, 0, 0});
  // Link 2 now adds a factor of 1 instead of 2, so 64 halves, and five turns of 30 degrees remain,
  // 150 in all.
  EXPECT_TRUE(Close(tip.lossyScale().x, 32));
  EXPECT_TRUE(Close(tip.right().x, std::cos(150 * 3.14159265f / 180)));
  // Compared exactly: nothing at or above link 1 changed, so not even rounding may differ.
  EXPECT_EQ(chain[1]->position(), above);
  for (Transform* t : chain) EXPECT_TRUE(Follows(*t));
  // The same value again changes nothing.
  const std::uint32_t version = tip.worldVersion();
  // Setters given the value they already hold must leave the version alone, even that of a
  // transform five levels below.
  chain[0]->localScale(chain[0]->localScale());
  chain[0]->localPosition(chain[0]->localPosition());
  EXPECT_EQ(tip.worldVersion(), version);
  chain[0]->localPosition({0, 0, 0});
  // Only the root was edited, yet the tip's version has to show it.
  EXPECT_NE(tip.worldVersion(), version);
}

TEST(TransformCacheTest, ReparentingRecomputesTheSubtreeUnderTheNewParent) {
  Harness h;
  Transform& left = Make("Left", nullptr, {-10, 0, 0});
  left.localScale({2, 2, 2});
  Transform& right = Make("Right", nullptr, {10, 0, 0});
  right.localEulerAngles({0, 0, 90});
  Transform& child = Make("Child", &left, {1, 0, 0});
  Transform& grandchild = Make("Grandchild", &child, {0, 1, 0});
  ASSERT_TRUE(Follows(grandchild));
  // Left doubles the offsets and shifts them: (-10 + 2, 2, 0), or (-8, 2, 0).
  const Vector3 keptWorld = grandchild.position();

  child.SetParent(&right, false);  // local values kept: the world placement changes
  EXPECT_TRUE(Follows(child));
  EXPECT_TRUE(Follows(grandchild));
  EXPECT_FALSE(grandchild.position() == keptWorld);

  const Vector3 underRight = grandchild.position();
  child.SetParent(&left, true);  // back, keeping the world placement it had under Right
  EXPECT_TRUE(Follows(grandchild));
  // To keep its world placement the child gets local values that undo Left's shift and doubling.
  // The grandchild's own local values stay as they were, so it lands in the same place only if the
  // child's new ones are right.
  EXPECT_TRUE(Close(grandchild.position().x, underRight.x));
  EXPECT_TRUE(Close(grandchild.position().y, underRight.y));
  child.SetParent(nullptr, true);
  EXPECT_TRUE(Follows(grandchild));
  left.position({0, 0, 0});  // no longer its parent: nothing moves
  EXPECT_TRUE(Follows(grandchild));
  EXPECT_EQ(child.parent(), nullptr);

  // Sibling moves do not change placements; a new child under a read parent starts right.
  child.SetParent(&right, true);
  Transform& sibling = Make("Sibling", &right, {0, 0, 5});
  child.SetAsFirstSibling();
  // Right moves after the reordering, so the change must still reach both children, the new one
  // included, and the grandchild below.
  right.localPosition({3, 3, 3});
  EXPECT_TRUE(Follows(child));
  EXPECT_TRUE(Follows(sibling));
  EXPECT_TRUE(Follows(grandchild));
}

TEST(TransformCacheTest, HooksRunByAReparentReadTheNewPlacement) {
  Harness h;
  // Records where the object says it is at the moment it is disabled, which happens in the middle
  // of SetParent.
  class Reader : public Component {
   public:
    Vector3 seen;
    void OnDisable() override { seen = transform().position(); }
  };
  Transform& off = Make("Off", nullptr, {100, 0, 0});
  // Inactive beforehand, so that moving Unit under it disables Unit and runs the hook.
  off.gameObject().SetActive(false);
  Transform& unit = Make("Unit", nullptr, {1, 0, 0});
  auto& reader = unit.gameObject().AddComponent<Reader>();
  // This read caches x = 1, the value the hook would see if the cache were cleared too late.
  ASSERT_EQ(unit.position(), Vector3(1, 0, 0));
  unit.SetParent(&off, false);
  // The local 1 is kept and the new parent adds 100.
  EXPECT_EQ(reader.seen, Vector3(101, 0, 0));
}

TEST(TransformCacheTest, DestroyingAParentLeavesTheSurvivorsPlacedRight) {
  Harness h;
  Transform& root = Make("Root", nullptr, {5, 0, 0});
  Transform& doomed = Make("Doomed", &root, {0, 5, 0});
  Transform& kept = Make("Kept", &doomed, {0, 0, 5});
  Transform& gone = Make("Gone", &doomed, {1, 1, 1});
  // A Ref can be tested after the object is gone; the plain reference could not be used then.
  Ref<GameObject> goneRef(&gone.gameObject());
  ASSERT_TRUE(Close(kept.position().y, 5));
  // Kept stands at (5, 5, 5), so under Root its local position becomes (0, 5, 5).
  kept.SetParent(&root, true);  // saved from the parent about to go
  EXPECT_TRUE(Follows(kept));
  Destroy(&doomed.gameObject());
  // Marked only: until the end of the frame the marked child still moves with its parent.
  root.localPosition({6, 0, 0});
  EXPECT_TRUE(Follows(gone));
  // The end of this frame carries out the destruction, taking the child still under Doomed with
  // it.
  h.Step();
  EXPECT_FALSE(goneRef);
  root.localPosition({7, 0, 0});
  EXPECT_TRUE(Follows(kept));
  // Root's 7 plus the local 0; y keeps the 5 that once came from Doomed.
  EXPECT_TRUE(Close(kept.position().x, 7));
  EXPECT_TRUE(Close(kept.position().y, 5));
}

TEST(TransformCacheTest, RectTransformsFollowTheirParentsRect) {
  Harness h;
  auto panel = GameObject::CreateUI("Panel");
  auto* prt = panel->rectTransform();
  prt->sizeDelta({400, 200});
  auto item = GameObject::CreateUI("Item", &panel->transform());
  auto* rt = item->rectTransform();
  rt->anchorMin({1, 1});
  rt->anchorMax({1, 1});
  auto icon = GameObject::CreateUI("Icon", &item->transform());
  Transform& plain = Make("Plain", &icon->transform(), {1, 1, 0});
  // Both anchors sit on the panel's top right corner, half its width of 400 from the centre.
  ASSERT_TRUE(Close(item->transform().position().x, 200));
  ASSERT_TRUE(Follows(plain));
  // As before, the steps pile up. Plain hangs two levels below the item and is never edited, so
  // each change to a rectangle must travel through Icon to an ordinary transform.
  struct Step {
    const char* what;
    void (*apply)(ui::RectTransform& panel, ui::RectTransform& item);
  } steps[] = {
      {"parent resized",
       [](ui::RectTransform& p, ui::RectTransform&) {
         // No field of the item changes here, yet its local position does, because that is worked
         // out from the panel's rect.
         p.sizeDelta({600, 300});
       }},
      {"parent pivot",
       [](ui::RectTransform& p, ui::RectTransform&) {
         p.pivot({0, 0});
       }},
      {"anchors",
       [](ui::RectTransform&, ui::RectTransform& i) {
         // The anchors are now apart, so from here on the item's size also depends on the panel's.
         i.anchorMin({0, 0});
       }},
      {"anchored position",
       [](ui::RectTransform&, ui::RectTransform& i) {
         i.anchoredPosition({7, 9});
       }},
      {"offset max",
       [](ui::RectTransform&, ui::RectTransform& i) {
         i.offsetMax({20, 20});
       }},
      {"offset min",
       [](ui::RectTransform&, ui::RectTransform& i) {
         i.offsetMin({-20, -30});
       }},
      {"sized with anchors",
       [](ui::RectTransform&, ui::RectTransform& i) {
         i.SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Horizontal, 50);
       }},
      {"pivot of the item",
       [](ui::RectTransform&, ui::RectTransform& i) {
         i.pivot({1, 0});
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ASSERT_TRUE(Follows(plain));
    ASSERT_TRUE(Follows(icon->transform()));
    s.apply(*prt, *rt);
    EXPECT_TRUE(Follows(item->transform()));
    EXPECT_TRUE(Follows(icon->transform()));
    EXPECT_TRUE(Follows(plain));
  }
}

// A rectangle and its local position as the fields give them, walked up the parents' fields.
Rect WalkedRect(const Transform& t) {
  // A plain transform has no rectangle and counts as an empty one, as does having no parent. A
  // rectangle below it is then exactly sizeDelta large.
  const auto* rt = dynamic_cast<const ui::RectTransform*>(&t);
  if (!rt) return {};
  const Rect pr = t.parent() ? WalkedRect(*t.parent()) : Rect{};
  // The anchors take a share of the parent and sizeDelta is added: a parent of 400 with anchors 0
  // and 1 and a delta of -20 gives 380.
  const float w = pr.width * (rt->anchorMax().x - rt->anchorMin().x) + rt->sizeDelta().x;
  const float h = pr.height * (rt->anchorMax().y - rt->anchorMin().y) + rt->sizeDelta().y;
  // The origin is the pivot, so a width of 100 with the pivot at 0.5 starts at -50.
  return {-rt->pivot().x * w, -rt->pivot().y * h, w, h};
}
// Walk takes the local matrix from the transform as it is; this works the local position out from
// the anchor fields, so that a remembered one can be checked too.
Vector2 WalkedLocal(const ui::RectTransform& rt) {
  const Rect pr = rt.parent() ? WalkedRect(*rt.parent()) : Rect{};
  const auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  // The reference point lies between the anchors, as far along as the pivot says. In a panel 400
  // wide with a centred pivot and both anchors at 1 it is -200 + 400 = 200, to which the anchored
  // position is added.
  const float x = pr.x + pr.width * lerp(rt.anchorMin().x, rt.anchorMax().x, rt.pivot().x);
  const float y = pr.y + pr.height * lerp(rt.anchorMin().y, rt.anchorMax().y, rt.pivot().y);
  return {x + rt.anchoredPosition().x, y + rt.anchoredPosition().y};
}

// Rectangles remember their rect and local position: random edits of what they hang on, each
// followed by reads that fill the caches, never leave one reading what was there before.
TEST(TransformCacheTest, RandomRectEditsNeverLeaveAStaleRectOrLocalPosition) {
  Harness h;
  // The fixed seed repeats the same edits on each run, so the step in a failure message can be
  // reached again.
  std::mt19937 rng(41);
  std::uniform_real_distribution<float> coord(-50, 50), unit(0, 1);
  std::vector<Ref<GameObject>> all;
  // Needs a filled list, and may use each entry unchecked because nothing is destroyed in this
  // test.
  auto pick = [&]() -> GameObject* { return all[rng() % all.size()].get(); };
  for (int i = 0; i < 24; ++i) {
    // The empty check comes first, since pick would divide by a size of zero. After that about one
    // in five starts a tree of its own.
    Transform* parent = all.empty() || rng() % 5 == 0 ? nullptr : &pick()->transform();
    // Every sixth object is a plain one, so some rectangles may hang under a parent without a
    // rect.
    all.push_back(i % 6 == 5 ? GameObject::Create("Plain", parent) : GameObject::CreateUI("R", parent));
  }
  for (int step = 0; step < 2000; ++step) {
    GameObject* g = pick();
    ui::RectTransform* rt = g->rectTransform();
    switch (rng() % 8) {
      case 0:
        // The shift by 60 keeps both sizes between 10 and 110.
        if (rt) rt->sizeDelta({coord(rng) + 60, coord(rng) + 60});
        break;
      case 1:
        if (rt) rt->anchoredPosition({coord(rng), coord(rng)});
        break;
      case 2:
        // The two anchors are drawn independently, so the minimum may pass the maximum and a width
        // may turn negative; WalkedRect follows the same sum.
        if (rt) rt->anchorMin({unit(rng), unit(rng)});
        break;
      case 3:
        if (rt) rt->anchorMax({unit(rng), unit(rng)});
        break;
      case 4:
        if (rt) rt->pivot({unit(rng), unit(rng)});
        break;
      case 5:
        // WalkedLocal never reads the local position, so for a rectangle this setter has to show
        // up in its anchored position.
        g->transform().localPosition({coord(rng), coord(rng), 0});
        break;
      case 6:
        if (rt) rt->offsetMax({coord(rng), coord(rng)});
        break;
      case 7: {
        GameObject* p = pick();
        // A parent taken from the object's own subtree would close a circle, so such picks are
        // dropped.
        if (p != g && !p->transform().IsChildOf(g->transform()))
          g->transform().SetParent(&p->transform(), false);
        break;
      }
    }
    for (int r = 0; r < 4; ++r)
      if (ui::RectTransform* read = pick()->rectTransform()) {
        // The results are thrown away: the calls are there to fill caches in random order, often a
        // child's before its parent's.
        read->rect();
        read->localPosition();
      }
    for (auto& o : all) {
      ui::RectTransform* t = o->rectTransform();
      if (!t) continue;
      // Every rectangle is compared, not just the edited one, because an edit can reach anything
      // below it.
      const Rect want = WalkedRect(*t), got = t->rect();
      const Vector2 local = WalkedLocal(*t);
      const Vector3 at = t->localPosition();
      ASSERT_TRUE(Close(got.width, want.width) && Close(got.height, want.height) && Close(got.x, want.x) &&
                  Close(got.y, want.y))
          << "rect at step " << step;
      ASSERT_TRUE(Close(at.x, local.x) && Close(at.y, local.y)) << "local position at step " << step;
    }
  }
}

// Random edits of a forest, each followed by reads of random transforms; every transform must
// agree with its walked placement after every edit.
TEST(TransformCacheTest, RandomEditsNeverLeaveAStaleReading) {
  Harness h;
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> coord(-5, 5), angle(0, 360), scale(0.5f, 2);
  std::vector<Ref<GameObject>> all;
  // Entries whose object was destroyed stay in the list as empty Refs, so it draws again up to
  // eight times. Null means that all eight draws hit empty ones, and callers must allow for it.
  auto pick = [&]() -> Transform* {
    for (int tries = 0; tries < 8; ++tries) {
      auto& r = all[rng() % all.size()];
      if (r) return &r->transform();
    }
    return nullptr;
  };
  for (int i = 0; i < 40; ++i) {
    // A null from pick is as good as no parent: the object becomes a root.
    Transform* parent = all.empty() || rng() % 4 == 0 ? nullptr : pick();
    Ref<GameObject> g = rng() % 5 == 0 ? GameObject::CreateUI("N", parent) : GameObject::Create("N", parent);
    all.push_back(g);
  }
  for (int step = 0; step < 1500; ++step) {
    Transform* t = pick();
    // Nothing to edit, so this step also skips its checks.
    if (!t) continue;
    switch (rng() % 9) {
      case 0:
        t->localPosition({coord(rng), coord(rng), coord(rng)});
        break;
      case 1:
        // World setters are mixed with local ones: they have to read the parent's placement to
        // find the local value, so a stale parent would spoil what they store.
        t->position({coord(rng), coord(rng), 0});
        break;
      case 2:
        t->localEulerAngles({angle(rng), angle(rng), angle(rng)});
        break;
      case 3:
        t->rotation(Quaternion::Euler(0, 0, angle(rng)));
        break;
      case 4:
        // Factors between 0.5 and 2 are never zero, so Follows can check each inverse; the sign of
        // z adds mirrored levels.
        t->localScale({scale(rng), scale(rng), rng() % 2 ? 1.0f : -1.0f});
        break;
      case 5: {
        Transform* p = rng() % 5 == 0 ? nullptr : pick();
        // Only the object itself is ruled out, so p may lie below t. Walk climbs until there is no
        // parent, so it relies on SetParent leaving no circle behind.
        if (p != t) t->SetParent(p, rng() % 2 == 0);
        break;
      }
      case 6:
        // Reordering siblings must change no placement, and the index may exceed the number of
        // siblings.
        t->SetSiblingIndex(static_cast<int>(rng() % 3));
        break;
      case 7:
        if (auto* rt = t->gameObject().rectTransform()) rt->sizeDelta({coord(rng) + 10, coord(rng) + 10});
        break;
      case 8:
        // Holds for 30 of the 1500 steps, and then only if this case is drawn, so the forest is
        // not used up.
        if (step % 50 == 8) {
          // Takes effect at once, without a Step; t must not be used after this.
          DestroyImmediate(&t->gameObject());
          // The new object may hang under a parent whose placement was read long before.
          all.push_back(GameObject::Create("N", pick()));
        }
        break;
    }
    // Three random reads come before the full check, so caches are filled in an order that differs
    // from that of the list.
    for (int r = 0; r < 3; ++r)
      if (Transform* read = pick()) read->position();
    for (auto& g : all)
      if (g) ASSERT_TRUE(Follows(g->transform())) << "step " << step;
  }
  // A last look at the final state, whether or not the last step ran its checks; EXPECT goes on
  // after a failure, so it shows every transform that is off.
  for (auto& g : all)
    if (g) EXPECT_TRUE(Follows(g->transform()));
}
