#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/effects/EffectSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptedLoader.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

int gCreated = 0;
int gResets = 0;
std::vector<const Effect*> gResetOrder;

class PooledFx : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Fx/Pooled"};
  void Awake() override { ++gCreated; }
  void Reset() override {
    ++gResets;
    gResetOrder.push_back(this);
  }
};
class SharedFx : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Fx/Shared"};
  void Awake() override { ++gCreated; }
};
class UiFx : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Fx/Ui", true};
};
class WorldFx : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Fx/World", false, true};
};
class BothFx : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Fx/Both", true, true};
};
class NoPathFx : public Effect {};
class BrokenFx : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Fx/Broken"};
};

HarnessOptions Fixtures() {
  HarnessOptions o;
  o.registerAssets = [](engine::AssetCatalog& c) {
    c.RegisterTemplate("Fx/Pooled", "Pooled", [](GameObject& g) { g.AddComponent<PooledFx>(); });
    c.RegisterTemplate("Fx/Shared", "Shared", [](GameObject& g) { g.AddComponent<SharedFx>(); });
    c.RegisterTemplate("Fx/Ui", "Ui", [](GameObject& g) { g.AddComponent<UiFx>(); });
    c.RegisterTemplate("Fx/World", "World", [](GameObject& g) { g.AddComponent<WorldFx>(); });
    c.RegisterTemplate("Fx/Both", "Both", [](GameObject& g) { g.AddComponent<BothFx>(); });
    c.RegisterTemplate("Fx/Broken", "Broken", [](GameObject&) {});  // no effect component
  };
  return o;
}

struct EffectSystemTest : ::testing::Test {
  void SetUp() override {
    gCreated = 0;
    gResets = 0;
    uiRoot = GameObject::Create("UIRoot");
    canvas = GameObject::Create("WorldCanvas");
    root = GameObject::Create("GameRoot");
    fx.uiRoot = [this] { return &uiRoot->transform(); };
    fx.worldCanvas = [this] { return &canvas->transform(); };
    fx.rootObject = [this] { return &root->transform(); };
  }
  template <class T>
  T* MultiPlay(Vector3 pos = {}) {
    T* got = nullptr;
    fx.MultiPlay<T>(pos, [&got](T* e) { got = e; });
    h.Step(2);
    return got;
  }

  Harness h{Fixtures()};
  EffectSystem fx;
  Ref<GameObject> uiRoot, canvas, root;
};

TEST_F(EffectSystemTest, TwoRequestsInOneFrameLoadTwoAndReuseInReturnOrder) {
  PooledFx* a = nullptr;
  PooledFx* b = nullptr;
  fx.MultiPlay<PooledFx>({1, 0, 0}, [&](PooledFx* e) { a = e; });
  fx.MultiPlay<PooledFx>({2, 0, 0}, [&](PooledFx* e) { b = e; });
  h.Step(2);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(gCreated, 2);
  EXPECT_EQ(a->transform().position().x, 1);
  EXPECT_EQ(fx.OutCount(), 2);

  fx.ReturnMultiEffect(b);
  fx.ReturnMultiEffect(a);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(gResets, 2);
  EXPECT_EQ(fx.OutCount(), 0);

  std::vector<PooledFx*> order;
  fx.MultiPlay<PooledFx>({5, 0, 0}, [&](PooledFx* e) { order.push_back(e); });
  fx.MultiPlay<PooledFx>({6, 0, 0}, [&](PooledFx* e) { order.push_back(e); });
  // Reused instances play at once, in the same frame as the request.
  ASSERT_EQ(order, (std::vector<PooledFx*>{b, a}));
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_EQ(b->transform().position().x, 5);
  EXPECT_EQ(gCreated, 2);
}

TEST_F(EffectSystemTest, DoubleReturnIsFiledOnce) {
  PooledFx* a = MultiPlay<PooledFx>();
  ASSERT_TRUE(a);
  fx.ReturnMultiEffect(a);
  fx.ReturnMultiEffect(a);
  EXPECT_EQ(gResets, 1);
  EXPECT_EQ(fx.FreeList<PooledFx>().size(), 1u);

  PooledFx* first = nullptr;
  PooledFx* second = nullptr;
  fx.MultiPlay<PooledFx>({}, [&](PooledFx* e) { first = e; });
  fx.MultiPlay<PooledFx>({}, [&](PooledFx* e) { second = e; });
  h.Step(2);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
}

TEST_F(EffectSystemTest, DestroyedFreeInstanceIsSkipped) {
  PooledFx* a = nullptr;
  PooledFx* b = nullptr;
  fx.MultiPlay<PooledFx>({}, [&](PooledFx* e) { a = e; });
  fx.MultiPlay<PooledFx>({}, [&](PooledFx* e) { b = e; });
  h.Step(2);
  fx.ReturnMultiEffect(a);
  fx.ReturnMultiEffect(b);
  engine::Destroy(&a->gameObject());
  h.Step();

  // The next free instance serves the request.
  PooledFx* got = nullptr;
  fx.MultiPlay<PooledFx>({}, [&](PooledFx* e) { got = e; });
  EXPECT_EQ(got, b);

  // With only destroyed ones left, a new instance is loaded.
  fx.ReturnMultiEffect(b);
  engine::Destroy(&b->gameObject());
  h.Step();
  got = nullptr;
  fx.MultiPlay<PooledFx>({}, [&](PooledFx* e) { got = e; });
  EXPECT_EQ(got, nullptr);
  h.Step(2);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(gCreated, 3);
}

TEST_F(EffectSystemTest, SharedLoadsOnceAndPlaysAtTheFirstPosition) {
  EXPECT_EQ(fx.Get<SharedFx>(), nullptr);
  fx.Stop<SharedFx>();  // nothing loaded: nothing to stop

  std::vector<SharedFx*> first, second;
  fx.Play<SharedFx>({3, 4, 0}, [&](SharedFx* e) { first.push_back(e); });
  fx.Play<SharedFx>({9, 9, 0}, [&](SharedFx* e) { second.push_back(e); });
  EXPECT_EQ(fx.Get<SharedFx>(), nullptr);  // still loading
  ASSERT_EQ(second, std::vector<SharedFx*>{nullptr});
  h.Step(2);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_NE(first[0], nullptr);
  EXPECT_EQ(gCreated, 1);
  EXPECT_EQ(first[0]->transform().position(), Vector3(3, 4, 0));
  EXPECT_EQ(fx.Get<SharedFx>(), first[0]);

  // Replayed in place, at once.
  fx.Play<SharedFx>({7, 0, 0}, [&](SharedFx* e) { second.push_back(e); });
  EXPECT_EQ(second.back(), first[0]);
  EXPECT_EQ(first[0]->transform().position().x, 7);
  EXPECT_EQ(fx.OutCount(), 0);  // shared instances never join the collection
}

TEST_F(EffectSystemTest, FailedSharedLoadIsNotRetriedBeforeClear) {
  h.loader().Fail("Fx/Shared");
  int calls = 0;
  fx.Play<SharedFx>({}, [&](SharedFx*) { ++calls; });
  h.Step(2);
  EXPECT_EQ(calls, 0);
  SharedFx* got = reinterpret_cast<SharedFx*>(1);
  fx.Play<SharedFx>({}, [&](SharedFx* e) { got = e; });
  EXPECT_EQ(got, nullptr);
  h.Step(2);
  EXPECT_EQ(gCreated, 0);

  fx.Clear();
  fx.Play<SharedFx>({});
  h.Step(2);
  EXPECT_NE(fx.Get<SharedFx>(), nullptr);
}

TEST_F(EffectSystemTest, WithoutAttributeOrComponentNothingPlays) {
  int calls = 0;
  fx.Play<NoPathFx>({}, [&](NoPathFx*) { ++calls; });
  fx.MultiPlay<NoPathFx>({}, [&](NoPathFx*) { ++calls; });
  fx.MultiPlay<BrokenFx>({}, [&](BrokenFx*) { ++calls; });
  h.Step(3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(h.Find("//Broken"), nullptr);  // the useless object is not left behind
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
  fx.ReturnMultiEffect(static_cast<Effect*>(nullptr));
}

TEST_F(EffectSystemTest, ParentsFollowTheFlags) {
  struct Case {
    Effect* effect;
    GameObject* parent;
  };
  UiFx* ui = MultiPlay<UiFx>();
  WorldFx* world = MultiPlay<WorldFx>();
  BothFx* both = MultiPlay<BothFx>();
  PooledFx* plain = MultiPlay<PooledFx>();
  for (const Case& c : {Case{ui, uiRoot.get()}, Case{world, canvas.get()}, Case{both, uiRoot.get()},
                        Case{plain, root.get()}}) {
    ASSERT_NE(c.effect, nullptr);
    EXPECT_EQ(c.effect->transform().parent(), &c.parent->transform()) << c.effect->name();
  }
}

TEST_F(EffectSystemTest, AutoReturnComparesBeforeAdding) {
  PooledFx* a = MultiPlay<PooledFx>();
  ASSERT_TRUE(a);
  a->SetAutoRemove(true, 0);
  h.Step();
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(fx.FreeList<PooledFx>(), std::vector<PooledFx*>{a});
  EXPECT_EQ(a->deltaTime, 0);

  // The reused instance keeps its setting; the caller sets a new one in OnLoad.
  PooledFx* b = nullptr;
  fx.MultiPlay<PooledFx>({}, [&](PooledFx* e) {
    b = e;
    e->SetAutoRemove(true, 0.1f);
  });
  ASSERT_EQ(b, a);
  h.SetTimeScale(0);
  h.Step(30);
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_EQ(b->deltaTime, 0);
  h.SetTimeScale(1);
  h.StepWith(0.05, 2);  // 0.1 counted, not yet returned
  EXPECT_TRUE(b->gameObject().activeSelf());
  h.StepWith(0.05);
  EXPECT_FALSE(b->gameObject().activeSelf());
}

TEST_F(EffectSystemTest, FollowsUntilTheTargetIsGone) {
  Ref<GameObject> target = GameObject::Create("Target");
  target->transform().position({1, 2, 0});
  PooledFx* a = nullptr;
  fx.MultiPlay<PooledFx>(
      {0, 0, 0}, [&](PooledFx* e) { a = e; }, &target->transform());
  h.Step(2);
  ASSERT_TRUE(a);
  target->transform().position({5, 6, 0});
  h.Step();
  EXPECT_EQ(a->transform().position(), Vector3(5, 6, 0));
  engine::Destroy(target.get());
  h.Step(2);
  EXPECT_EQ(a->transform().position(), Vector3(5, 6, 0));
}

TEST_F(EffectSystemTest, ReturnedInsideOnLoadStaysFree) {
  PooledFx* a = MultiPlay<PooledFx>();
  fx.ReturnMultiEffect(a);
  fx.MultiPlay<PooledFx>({}, [this](PooledFx* e) { fx.ReturnMultiEffect(e); });
  EXPECT_EQ(fx.OutCount(), 0);
  EXPECT_EQ(fx.FreeList<PooledFx>(), std::vector<PooledFx*>{a});
  fx.Clear();  // would file it a second time through a stale collection entry
  EXPECT_TRUE(fx.FreeList<PooledFx>().empty());
}

TEST_F(EffectSystemTest, ClearCollectsThenDestroysAndLateLoadsStillComplete) {
  PooledFx* out = MultiPlay<PooledFx>();
  PooledFx* free = MultiPlay<PooledFx>();
  fx.ReturnMultiEffect(free);
  fx.Play<SharedFx>({});
  h.Step(2);
  SharedFx* shared = fx.Get<SharedFx>();
  ASSERT_TRUE(out && free && shared);
  Ref<GameObject> outObj(out->gameObject()), freeObj(free->gameObject()), sharedObj(shared->gameObject());
  gResets = 0;

  // One pooled and one shared load are still in flight when the scene changes.
  WorldFx* late = nullptr;
  fx.MultiPlay<WorldFx>({}, [&](WorldFx* e) { late = e; });
  fx.Play<UiFx>({});
  fx.Clear();
  EXPECT_EQ(gResets, 1);  // the one that was out went back through its own return
  EXPECT_FALSE(outObj->activeSelf());
  EXPECT_EQ(fx.Get<SharedFx>(), nullptr);
  h.Step(2);
  EXPECT_FALSE(outObj);
  EXPECT_FALSE(freeObj);
  EXPECT_FALSE(sharedObj);

  ASSERT_NE(late, nullptr);
  EXPECT_EQ(fx.OutCount(), 1);
  EXPECT_NE(fx.Get<UiFx>(), nullptr);

  // A later request loads afresh.
  const int before = gCreated;
  fx.MultiPlay<PooledFx>({});
  h.Step(2);
  EXPECT_EQ(gCreated, before + 1);
}

TEST_F(EffectSystemTest, LoadsCompletingAfterTheSystemIsGoneDoNothing) {
  auto sys = std::make_unique<EffectSystem>();
  int calls = 0;
  sys->MultiPlay<PooledFx>({}, [&](PooledFx*) { ++calls; });
  sys.reset();
  h.Step(2);
  EXPECT_EQ(calls, 0);
}

}  // namespace

// A pool of eight that runs dry loads two spares besides the one asked for (a quarter of its
// size), filed free and hidden as they arrive, and no more spares while those are on their way;
// a pool of three grows one at a time.
TEST_F(EffectSystemTest, APoolThatRunsDryGrowsByAQuarterOfItsSize) {
  std::vector<PooledFx*> out;
  auto play = [&](int n) {
    for (int i = 0; i < n; ++i) fx.MultiPlay<PooledFx>({}, [&](PooledFx* e) { out.push_back(e); });
  };
  play(3);
  h.Step(2);
  EXPECT_EQ(gCreated, 3);
  play(1);
  h.Step(2);
  EXPECT_EQ(gCreated, 4) << "three out of three: no spare";
  play(4);
  h.Step(2);
  EXPECT_EQ(gCreated, 9) << "four more asked of four: one spare with the first";
  EXPECT_EQ(fx.FreeList<PooledFx>().size(), 1u);
  play(1);
  EXPECT_EQ(out.size(), 9u) << "the spare plays at once";
  EXPECT_TRUE(fx.FreeList<PooledFx>().empty());
  // Dry at nine: two spares come with the first request; the second request of the same frame
  // adds none.
  play(2);
  h.Step(2);
  EXPECT_EQ(gCreated, 13);
  const std::vector<PooledFx*> spares = fx.FreeList<PooledFx>();
  ASSERT_EQ(spares.size(), 2u);
  for (PooledFx* s : spares) EXPECT_FALSE(s->gameObject().activeSelf());
  EXPECT_EQ(out.size(), 11u);
  EXPECT_EQ(fx.OutCount(), 11);
}

// The callback of a free instance runs in place as it was given, whatever it captures; an empty
// std::function is no callback, on the load path as on the free one.
TEST_F(EffectSystemTest, CallbacksRunAsGivenAndAnEmptyOneIsNone) {
  PooledFx* a = MultiPlay<PooledFx>();
  ASSERT_TRUE(a);
  fx.ReturnMultiEffect(a);
  struct Big {
    std::string text = "a capture far too large to be kept in place";
    PooledFx** got;
  };
  PooledFx* got = nullptr;
  Big big{.got = &got};
  fx.MultiPlay<PooledFx>({}, [big](PooledFx* e) mutable { *big.got = e; });
  EXPECT_EQ(got, a);
  fx.ReturnMultiEffect(a);
  std::function<void(PooledFx*)> none;
  fx.MultiPlay<PooledFx>({}, none);
  EXPECT_TRUE(a->gameObject().activeSelf());
  fx.MultiPlay<PooledFx>({}, none);
  fx.MultiPlay<PooledFx>({3, 0, 0});
  h.Step(2);
  EXPECT_EQ(gCreated, 3);
  EXPECT_EQ(fx.OutCount(), 3);
}

// Instances passing through the free list many times, taken and returned in uneven runs, are
// reused in exactly the order they came back (the list drops its taken front as it goes).
TEST_F(EffectSystemTest, TheFreeListKeepsItsOrderThroughManyPasses) {
  std::vector<PooledFx*> out;
  for (int i = 0; i < 3; ++i) fx.MultiPlay<PooledFx>({}, [&](PooledFx* e) { out.push_back(e); });
  h.Step(2);
  ASSERT_EQ(out.size(), 3u);
  // Most of the pool free while one at a time goes and comes back: the list never drains.
  for (PooledFx* e : out) fx.ReturnMultiEffect(e);
  std::deque<PooledFx*> cycle(out.begin(), out.end());
  for (int i = 0; i < 50; ++i) {
    PooledFx* got = nullptr;
    fx.MultiPlay<PooledFx>({}, [&](PooledFx* e) { got = e; });
    ASSERT_EQ(got, cycle.front()) << i;
    cycle.pop_front();
    fx.ReturnMultiEffect(got);
    cycle.push_back(got);
    ASSERT_EQ(fx.FreeList<PooledFx>(), std::vector<PooledFx*>(cycle.begin(), cycle.end())) << i;
  }
  for (std::size_t i = 0; i < out.size(); ++i) fx.MultiPlay<PooledFx>({});
  std::deque<PooledFx*> model;
  std::vector<PooledFx*> playing = out;
  for (int round = 0; round < 40; ++round) {
    const std::size_t back = 1 + static_cast<std::size_t>(round % 3);
    for (std::size_t i = 0; i < back && !playing.empty(); ++i) {
      PooledFx* e = playing[(static_cast<std::size_t>(round) + i) % playing.size()];
      playing.erase(std::find(playing.begin(), playing.end(), e));
      fx.ReturnMultiEffect(e);
      model.push_back(e);
    }
    ASSERT_EQ(fx.FreeList<PooledFx>(), std::vector<PooledFx*>(model.begin(), model.end())) << round;
    const std::size_t take = 1 + static_cast<std::size_t>((round * 7) % 3);
    for (std::size_t i = 0; i < take && !model.empty(); ++i) {
      PooledFx* got = nullptr;
      fx.MultiPlay<PooledFx>({}, [&](PooledFx* e) { got = e; });
      ASSERT_EQ(got, model.front()) << round;
      model.pop_front();
      playing.push_back(got);
    }
  }
  EXPECT_EQ(gCreated, 3);
}

TEST_F(EffectSystemTest, ThoseOutStayInTheOrderTheyWentOutThroughManyReturnsAndClearTakesEachOnce) {
  std::vector<PooledFx*> all;
  for (int i = 0; i < 12; ++i) fx.MultiPlay<PooledFx>({}, [&](PooledFx* e) { all.push_back(e); });
  h.Step(2);
  ASSERT_EQ(all.size(), 12u);
  const int made = gCreated;  // with the spares the pool grew by
  // The model: the instances out, in the order they went out.
  std::vector<PooledFx*> out = all;
  for (int round = 0; round < 30; ++round) {
    // Back: every third from a moving start (most of the list comes back over the rounds, which
    // leaves gaps to close), then out again: the free ones in their free-list order.
    std::vector<PooledFx*> staying;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i % 3 == static_cast<std::size_t>(round) % 3)
        fx.ReturnMultiEffect(out[i]);
      else
        staying.push_back(out[i]);
    }
    out = staying;
    ASSERT_EQ(fx.OutCount(), static_cast<int>(out.size())) << round;
    for (PooledFx* free : fx.FreeList<PooledFx>()) {
      PooledFx* got = nullptr;
      fx.MultiPlay<PooledFx>({}, [&](PooledFx* e) { got = e; });
      ASSERT_EQ(got, free) << round;
      out.push_back(got);
    }
    ASSERT_EQ(fx.OutCount(), static_cast<int>(out.size())) << round;
  }
  // A second return of one already back changes nothing.
  fx.ReturnMultiEffect(out[4]);
  fx.ReturnMultiEffect(out[4]);
  out.erase(out.begin() + 4);
  gResetOrder.clear();
  fx.Clear();
  EXPECT_EQ(gResetOrder, std::vector<const Effect*>(out.begin(), out.end()));
  EXPECT_EQ(fx.OutCount(), 0);
  EXPECT_EQ(gCreated, made);
}
