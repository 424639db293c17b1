// The physics queries answer through an index of cached shapes; these tests compare every answer
// with the plain scans that test every collider with shapes computed on the spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics2DReference.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::detail::BruteForce2D;
using engine::testing::Harness;

namespace {

// A random scene of nested objects carrying boxes and circles, edited at random between queries.
class RandomScene {
 public:
  explicit RandomScene(std::uint32_t seed, float spread) : rng_(seed), spread_(spread) {
    const int objects = 20 + static_cast<int>(rng_() % 60);
    for (int i = 0; i < objects; ++i) NewObject();
    const int colliders = 10 + static_cast<int>(rng_() % 80);
    for (int i = 0; i < colliders; ++i) NewCollider();
  }

  // One random edit of what the queries read.
  void Edit(Harness& h) {
    Transform* t = AnyTransform();
    Collider2D* c = AnyCollider();
    switch (rng_() % 14) {
      case 0:
        if (t) t->localPosition({Coord(), Coord(), Coord()});
        break;
      case 1:
        if (t) t->position({Coord(), Coord(), 0});
        break;
      case 2:
        if (t) t->localScale({Scale(), Scale(), 1});
        break;
      case 3:
        if (t) t->localEulerAngles({0, 0, Uniform(0, 360)});
        break;
      case 4:
        if (t) {
          Transform* p = rng_() % 4 == 0 ? nullptr : AnyTransform();
          if (p != t) t->SetParent(p, rng_() % 2 == 0);
        }
        break;
      case 5:
        if (c) c->enabled(!c->enabled());
        break;
      case 6:
        if (t) t->gameObject().SetActive(!t->gameObject().activeSelf());
        break;
      case 7:
        if (c) c->offset = {Size() - 1, Size() - 1};
        break;
      case 8:
        if (auto* b = dynamic_cast<BoxCollider2D*>(c)) b->size = {Size(), Size()};
        if (auto* r = dynamic_cast<CircleCollider2D*>(c)) r->radius = Size() - 0.1f;  // sometimes < 0
        break;
      case 9:
        NewCollider();
        break;
      case 10:
        if (c && rng_() % 3 == 0) Destroy(&c->gameObject());
        break;
      case 11:
        if (c && rng_() % 4 == 0) DestroyImmediate(c);
        break;
      case 12:
        if (rng_() % 3 == 0) h.Step();
        break;
      case 13:
        NewObject();
        break;
    }
  }

  // A point near the colliders, often exactly on a boundary.
  Vector2 Probe() {
    Collider2D* c = AnyCollider();
    if (!c || rng_() % 4 == 0) return {Coord(), Coord()};
    const Collider2D::WorldShape w = c->worldShape();
    switch (rng_() % 4) {
      case 0:
        return w.center;
      case 1:
        return w.circle ? Vector2{w.center.x + w.radius, w.center.y} : w.center + w.half;
      case 2:
        return w.circle ? Vector2{w.center.x, w.center.y - w.radius}
                        : Vector2{w.center.x - w.half.x, w.center.y};
      default:
        return w.center + Vector2{Uniform(-1, 1), Uniform(-1, 1)} * spread_ * 0.1f;
    }
  }

  void Shift(Vector3 by) {
    Prune();
    for (auto& g : objects_)
      if (!g->transform().parent()) g->transform().position(g->transform().position() + by);
  }

  Collider2D* AnyCollider() {
    Prune();
    return colliders_.empty() ? nullptr : colliders_[rng_() % colliders_.size()].get();
  }
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
  std::mt19937& rng() { return rng_; }

 private:
  float Coord() { return Uniform(-spread_, spread_); }
  float Scale() {
    switch (rng_() % 6) {
      case 0:
        return -1;
      case 1:
        return 0;
      case 2:
        return Uniform(-3, 3);
      default:
        return 1;
    }
  }
  float Size() { return rng_() % 8 == 0 ? 0 : Uniform(0, spread_ * 0.3f); }

  Transform* AnyTransform() {
    Prune();
    return objects_.empty() ? nullptr : &objects_[rng_() % objects_.size()]->transform();
  }
  void Prune() {
    std::erase_if(objects_, [](const Ref<GameObject>& g) { return !g || g->markedForDestroy(); });
    std::erase_if(colliders_, [](const Ref<Collider2D>& c) { return !c || c->markedForDestroy(); });
  }

  void NewObject() {
    Transform* parent = objects_.empty() || rng_() % 3 == 0 ? nullptr : AnyTransform();
    Ref<GameObject> g = GameObject::Create("Object", parent);
    if (!g) return;
    g->transform().localPosition({Coord() * 0.3f, Coord() * 0.3f, Coord()});
    if (rng_() % 3 == 0) g->transform().localScale({Scale(), Scale(), 1});
    if (rng_() % 4 == 0) g->transform().localEulerAngles({0, 0, Uniform(0, 360)});
    g->layer(static_cast<int>(rng_() % 8));
    objects_.push_back(g);
  }

  void NewCollider() {
    Transform* host = AnyTransform();
    if (!host) return;
    GameObject& g = *GameObject::Create("Collider", host);
    g.transform().localPosition({Coord() * 0.2f, Coord() * 0.2f, 0});
    Collider2D* c;
    if (rng_() % 2 == 0) {
      auto& b = g.AddComponent<BoxCollider2D>();
      b.size = {Size(), Size()};
      c = &b;
    } else {
      auto& r = g.AddComponent<CircleCollider2D>();
      r.radius = Size();
      c = &r;
    }
    if (rng_() % 3 == 0) c->offset = {Size() - 1, Size() - 1};
    c->isTrigger = rng_() % 2 == 0;
    if (rng_() % 6 == 0) c->enabled(false);
    if (rng_() % 2 == 0) {
      auto& sr = g.AddComponent<SpriteRenderer>();
      static const char* layers[] = {"Default", "InGame", "Page", "Nowhere"};
      sr.sortingLayerName = layers[rng_() % 4];
      sr.sortingOrder = static_cast<int>(rng_() % 3);
    }
    objects_.emplace_back(&g);
    colliders_.emplace_back(c);
  }

  std::mt19937 rng_;
  float spread_;
  std::vector<Ref<GameObject>> objects_;
  std::vector<Ref<Collider2D>> colliders_;
};

std::vector<int> Ids(const std::vector<Collider2D*>& cs) {
  std::vector<int> ids;
  for (Collider2D* c : cs) ids.push_back(c->GetInstanceID());
  return ids;
}

int IdOf(const Collider2D* c) {
  return c ? c->GetInstanceID() : 0;
}

// Every query kind once, through the index and through the scans; the first difference fails.
::testing::AssertionResult SameAnswers(RandomScene& scene) {
  std::vector<Collider2D*> fast, slow;
  const Vector2 p = scene.Probe();
  if (IdOf(Physics2D::OverlapPoint(p)) != IdOf(BruteForce2D::OverlapPoint(p)))
    return ::testing::AssertionFailure() << "OverlapPoint at " << p.x << "," << p.y;
  Physics2D::OverlapPointAll(p, fast);
  BruteForce2D::OverlapPointAll(p, slow);
  if (Ids(fast) != Ids(slow))
    return ::testing::AssertionFailure() << "OverlapPointAll at " << p.x << "," << p.y;
  const float radius = scene.rng()() % 5 == 0 ? 0 : scene.Uniform(0, 3);
  Physics2D::OverlapCircleAll(p, radius, fast);
  BruteForce2D::OverlapCircleAll(p, radius, slow);
  if (Ids(fast) != Ids(slow)) return ::testing::AssertionFailure() << "OverlapCircleAll r " << radius;
  if (Collider2D* c = scene.AnyCollider()) {
    Physics2D::OverlapCollider(*c, fast);
    BruteForce2D::OverlapCollider(*c, slow);
    if (Ids(fast) != Ids(slow)) return ::testing::AssertionFailure() << "OverlapCollider";
    // The same answers, the earliest first.
    const int n = Physics2D::OverlapColliderEarliestFirst(*c, fast);
    if (n != static_cast<int>(slow.size()) || (n > 0 && fast[0] != slow[0]))
      return ::testing::AssertionFailure() << "OverlapColliderEarliestFirst's count or first";
    std::vector<int> got = Ids(fast), want = Ids(slow);
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    if (got != want) return ::testing::AssertionFailure() << "OverlapColliderEarliestFirst's answers";
  }
  const Vector2 dir{scene.Uniform(-1, 1), scene.Uniform(-1, 1)};
  const float distance = scene.rng()() % 4 == 0 ? 0 : scene.Uniform(0, 20);
  if (IdOf(Physics2D::Raycast(p, dir, distance)) != IdOf(BruteForce2D::Raycast(p, dir, distance)))
    return ::testing::AssertionFailure() << "Raycast";
  return ::testing::AssertionSuccess();
}

}  // namespace

// Many random scenes, at several scales (a tiny one, the battle's, a world far from the origin),
// each edited and queried in turn.
TEST(Physics2DIndexTest, AnswersAsTheScansDoOverRandomScenes) {
  struct Scale {
    float spread;
    float shift;  // moves the whole scene away from the origin
  } scales[] = {{0.01f, 0}, {8, 0}, {40, 0}, {8, 5000}};
  int queries = 0;
  for (std::uint32_t seed = 1; seed <= 48; ++seed) {
    const Scale& s = scales[seed % 4];
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " spread " << s.spread << " shift " << s.shift);
    Harness h;
    RandomScene scene(seed, s.spread);
    if (s.shift != 0) scene.Shift({s.shift, -s.shift, 0});
    for (int step = 0; step < 120; ++step) {
      scene.Edit(h);
      ASSERT_TRUE(SameAnswers(scene)) << "step " << step;
      ++queries;
    }
  }
  EXPECT_EQ(queries, 48 * 120);
}

// Shapes the sort cannot place (not finite) or that span the world are still asked, and answer as
// the scans do, odd answers included: a box of NaN size meets every circle, as the box-circle test
// reads it.
TEST(Physics2DIndexTest, ShapesTheSortCannotPlaceAnswerAsTheScansDo) {
  Harness h;
  std::vector<Collider2D*> fast, slow;
  auto box = [](Vector3 at, Vector2 size) -> BoxCollider2D& {
    GameObject& g = *GameObject::Create("Box");
    g.transform().position(at);
    auto& b = g.AddComponent<BoxCollider2D>();
    b.size = size;
    return b;
  };
  for (int i = 0; i < 30; ++i) box({i * 1.0f, 0, 0}, {0.5f, 0.5f});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto& odd = box({3, 0, 0}, {nan, 1});
  auto& vast = box({-1e6f, 0, 0}, {4e6f, 1});
  auto& endless = box({0, 0, 0}, {inf, 2});
  auto& far = box({1e30f, 0, 0}, {1, 1});
  GameObject& probe = *GameObject::Create("Probe");
  auto& circle = probe.AddComponent<CircleCollider2D>();
  for (Vector2 at : {Vector2{3, 0}, Vector2{20.25f, 0.25f}, Vector2{-5, 0.5f}, Vector2{1e30f, 0}}) {
    probe.transform().position({at.x, at.y, 0});
    for (Collider2D* c :
         {static_cast<Collider2D*>(&circle), static_cast<Collider2D*>(&odd), static_cast<Collider2D*>(&vast),
          static_cast<Collider2D*>(&endless), static_cast<Collider2D*>(&far)}) {
      EXPECT_EQ(Physics2D::OverlapCollider(*c, fast), BruteForce2D::OverlapCollider(*c, slow));
      EXPECT_EQ(Ids(fast), Ids(slow));
    }
    for (float r : {0.0f, 0.5f, 1e7f, inf}) {
      Physics2D::OverlapCircleAll(at, r, fast);
      BruteForce2D::OverlapCircleAll(at, r, slow);
      EXPECT_EQ(Ids(fast), Ids(slow)) << r;
    }
    Physics2D::OverlapPointAll(at, fast);
    BruteForce2D::OverlapPointAll(at, slow);
    EXPECT_EQ(Ids(fast), Ids(slow));
  }
  probe.transform().position({3, 0, 0});
  Physics2D::OverlapCollider(circle, fast);
  EXPECT_NE(std::find(fast.begin(), fast.end(), &odd), fast.end());
  // Brought back to a plain size, it leaves the odd answers.
  odd.size = {1, 1};
  probe.transform().position({50, 50, 0});
  EXPECT_EQ(Physics2D::OverlapCollider(circle, fast), BruteForce2D::OverlapCollider(circle, slow));
  EXPECT_EQ(std::find(fast.begin(), fast.end(), &odd), fast.end());
}

// Changes the queries cannot be told about (public fields, parents moved, objects switched off)
// show in the very next query.
TEST(Physics2DIndexTest, TheNextQuerySeesEveryChange) {
  Harness h;
  GameObject& field = *GameObject::Create("Field");
  GameObject& unit = *GameObject::Create("Unit", &field.transform());
  GameObject& body = *GameObject::Create("Body", &unit.transform());
  auto& box = body.AddComponent<BoxCollider2D>();
  GameObject& other = *GameObject::Create("Other");
  other.transform().position({3, 0, 0});
  auto& circle = other.AddComponent<CircleCollider2D>();
  std::vector<Collider2D*> out;
  EXPECT_EQ(Physics2D::OverlapCollider(box, out), 0);
  struct Step {
    const char* what;
    int want;
    void (*apply)(GameObject& field, GameObject& unit, BoxCollider2D& box, CircleCollider2D& circle);
  } steps[] = {
      {"grandparent moved", 1,
       [](GameObject& f, GameObject&, BoxCollider2D&, CircleCollider2D&) {
         f.transform().position({2, 0, 0});
       }},
      {"parent scaled", 0,
       [](GameObject&, GameObject& u, BoxCollider2D&, CircleCollider2D&) {
         u.transform().localScale({0.1f, 0.1f, 1});
       }},
      {"size grown", 1,
       [](GameObject&, GameObject&, BoxCollider2D& b, CircleCollider2D&) {
         b.size = {10, 10};
       }},
      {"offset away", 0,
       [](GameObject&, GameObject&, BoxCollider2D& b, CircleCollider2D&) {
         b.offset = {100, 0};
       }},
      {"radius grown", 1,
       [](GameObject&, GameObject&, BoxCollider2D&, CircleCollider2D& c) { c.radius = 20; }},
      {"other disabled", 0,
       [](GameObject&, GameObject&, BoxCollider2D&, CircleCollider2D& c) { c.enabled(false); }},
      {"other enabled", 1,
       [](GameObject&, GameObject&, BoxCollider2D&, CircleCollider2D& c) { c.enabled(true); }},
      {"other's object hidden", 0,
       [](GameObject&, GameObject&, BoxCollider2D&, CircleCollider2D& c) {
         c.gameObject().SetActive(false);
       }},
      {"shown again", 1,
       [](GameObject&, GameObject&, BoxCollider2D&, CircleCollider2D& c) { c.gameObject().SetActive(true); }},
      {"re-parented away", 0,
       [](GameObject&, GameObject& u, BoxCollider2D&, CircleCollider2D&) {
         u.transform().SetParent(nullptr, false);
         u.transform().localPosition({-500, 0, 0});
       }},
      {"other marked for destruction", 0,
       [](GameObject& f, GameObject& u, BoxCollider2D&, CircleCollider2D& c) {
         u.transform().SetParent(&f.transform(), false);
         u.transform().localPosition({0, 0, 0});
         Destroy(&c.gameObject());
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.apply(field, unit, box, circle);
    EXPECT_EQ(Physics2D::OverlapCollider(box, out), s.want);
    std::vector<Collider2D*> slow;
    BruteForce2D::OverlapCollider(box, slow);
    EXPECT_EQ(Ids(out), Ids(slow));
  }
  h.Step();  // the circle is gone; a new collider is found at once
  GameObject& late = *GameObject::Create("Late", &field.transform());
  auto& lateBox = late.AddComponent<BoxCollider2D>();
  lateBox.size = {30, 30};
  EXPECT_EQ(Physics2D::OverlapCollider(box, out), 1);
  EXPECT_EQ(out.front(), &lateBox);
}

// Boxes whose exact test says they touch while their edges, computed as centre +- half size,
// round apart: the index pads its boxes past that rounding, so the pairs are still found.
TEST(Physics2DIndexTest, BoxesTouchingOnlyUpToRoundingAreFound) {
  struct Pair {
    float a, halfA, b, halfB;
  } pairs[] = {
      {-317.540222f, 5.58689833f, -170.481476f, 141.471848f},
      {-1629.10547f, 4.4613452f, 711.627136f, 2336.27124f},
      {184.011719f, 0.193669587f, -1024.28735f, 1208.10535f},
      {642.238525f, 8.83125496f, 992.368835f, 341.299042f},
  };
  for (const Pair& p : pairs) {
    Harness h;
    auto make = [](float x, float half) -> BoxCollider2D& {
      GameObject& g = *GameObject::Create("Box");
      g.transform().position({x, 0, 0});
      auto& b = g.AddComponent<BoxCollider2D>();
      b.size = {half * 2, 1};
      return b;
    };
    BoxCollider2D& a = make(p.a, p.halfA);
    BoxCollider2D& b = make(p.b, p.halfB);
    ASSERT_TRUE(Collider2D::Overlaps(a.worldShape(), b.worldShape())) << p.a;
    std::vector<Collider2D*> out;
    EXPECT_EQ(Physics2D::OverlapCollider(a, out), 1) << p.a;
    EXPECT_EQ(Physics2D::OverlapCollider(b, out), 1) << p.a;
  }
}

// Held shapes: within the frame a field change after the first query waits for the next frame,
// while moves, new colliders and what takes part show at once.
TEST(Physics2DIndexTest, HeldShapesKeepTheirFieldsForTheRestOfTheFrame) {
  Harness h;
  GameObject& a = *GameObject::Create("A");
  auto& mine = a.AddComponent<CircleCollider2D>();
  GameObject& b = *GameObject::Create("B");
  b.transform().position({3, 0, 0});
  auto& other = b.AddComponent<CircleCollider2D>();
  std::vector<Collider2D*> out;
  Physics2D::HoldShapesThisFrame();
  EXPECT_EQ(Physics2D::OverlapCollider(mine, out), 0);
  other.radius = 5;  // held: not seen in this frame
  EXPECT_EQ(Physics2D::OverlapCollider(mine, out), 0);
  a.transform().position({2.2f, 0, 0});  // a move shows at once
  EXPECT_EQ(Physics2D::OverlapCollider(mine, out), 1);
  a.transform().position({0, 0, 0});
  EXPECT_EQ(Physics2D::OverlapCollider(mine, out), 0);
  GameObject& c = *GameObject::Create("C");
  c.transform().position({0.8f, 0, 0});
  auto& fresh = c.AddComponent<CircleCollider2D>();  // a new collider shows at once
  EXPECT_EQ(Physics2D::OverlapCollider(mine, out), 1);
  fresh.enabled(false);
  EXPECT_EQ(Physics2D::OverlapCollider(mine, out), 0);
  // The next frame reads the fields again: the grown radius reaches.
  h.Step();
  EXPECT_EQ(Physics2D::OverlapCollider(mine, out), 1);
  other.radius = 0.5f;
  EXPECT_EQ(Physics2D::OverlapCollider(mine, out), 0);
}

// A battle's crowd: two sides of units with circles of one size packed into a narrow band, each
// stepping in turn within a frame of held shapes and asking what overlaps it, as the separation
// does; now and then a unit falls (hidden), comes back, or a new one arrives. Every answer, order
// included, is the scan's; also far from the origin, where a step is a few units in the last place.
TEST(Physics2DIndexTest, ACrowdSteppingThroughHeldFramesAnswersAsTheScansDo) {
  for (float origin : {0.0f, -39.0f, 4096.0f}) {
    SCOPED_TRACE(::testing::Message() << "origin " << origin);
    Harness h;
    std::mt19937 rng(static_cast<std::uint32_t>(origin) + 5);
    std::uniform_real_distribution<float> across(-3, 3), along(-8, 8), step(-0.05f, 0.05f);
    GameObject& field = *GameObject::Create("Field");
    field.transform().position({origin, origin * 0.5f, 0});
    std::vector<Ref<GameObject>> units;
    auto arrive = [&](int side) {
      GameObject& unit = *GameObject::Create("Unit", &field.transform());
      unit.transform().localPosition({side == 0 ? -across(rng) - 0.5f : across(rng) + 0.5f, along(rng), 0});
      unit.transform().localScale({side == 0 ? -1.0f : 1.0f, 1, 1});
      auto& c = unit.AddComponent<CircleCollider2D>();
      c.radius = 0.6f;
      units.emplace_back(&unit);
    };
    for (int i = 0; i < 120; ++i) arrive(i % 2);
    std::vector<Collider2D*> fast, slow;
    for (int frame = 0; frame < 40; ++frame) {
      Physics2D::HoldShapesThisFrame();
      for (std::size_t u = 0; u < units.size(); ++u) {
        GameObject* unit = units[u].get();
        if (!unit) continue;
        const Vector3 at = unit->transform().localPosition();
        unit->transform().localPosition({at.x + step(rng), at.y + step(rng), 0});
        auto* own = unit->GetComponent<CircleCollider2D>();
        Physics2D::OverlapCollider(*own, fast);
        BruteForce2D::OverlapCollider(*own, slow);
        ASSERT_EQ(Ids(fast), Ids(slow)) << "frame " << frame << " unit " << u;
        switch (rng() % 40) {
          case 0:
            unit->SetActive(!unit->activeSelf());
            break;
          case 1:
            arrive(static_cast<int>(rng() % 2));
            break;
          case 2:
            Destroy(unit);
            break;
        }
      }
      h.Step();
      std::erase_if(units, [](const Ref<GameObject>& g) { return !g; });
    }
  }
}
