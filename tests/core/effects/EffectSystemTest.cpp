#include <gtest/gtest.h>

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

class PooledFx : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Fx/Pooled"};
  void Awake() override { ++gCreated; }
  void Reset() override { ++gResets; }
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
