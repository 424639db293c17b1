/*
 * Exercises a pool that hands out component instances from a queue and loads more in batches over
 * harness steps. The cases fix its arithmetic: the reserve is five instances per opened barracks,
 * and a top-up batch is four per opened barracks. Get takes from the front and Return appends at
 * the back; a Get below the reserve waits for arrivals, so tests step the harness before checking.
 * Init has to name the template before anything can load.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CoreTestSupport.h"
#include "core/ObjectPool.h"
#include "engine/assets/AssetCatalog.h"

using engine::testing::Harness;

namespace {

class Walker : public engine::Component {
 public:
  int slept = 0;
  void SleepBeggar(bool counting) {
    EXPECT_FALSE(counting);
    ++slept;
  }
};

struct Fixture {
  Harness h;
  // Declared after the harness, so it is destroyed first, while the harness still stands.
  ObjectPool<Walker> pool;
  int opened = 1;
  engine::Ref<engine::GameObject> root;
  Fixture() {
    h.catalog().RegisterTemplate("Walker", "Walker", [](engine::GameObject& g) { g.AddComponent<Walker>(); });
    root = engine::GameObject::Create("Product");
    // Reads opened when called, so a test can change it midway; the captured this needs a Fixture
    // that stays where it was built.
    pool.openedCount = [this] { return opened; };
  }
  // Sets the pool up with `idle` instances and waits for them.
  void Fill(int idle) {
    pool.Init("Walker", &root->transform(), idle, {});
    h.Step(2);
    // A failed ASSERT returns from Fill only; the calling test goes on.
    ASSERT_EQ(static_cast<int>(pool.poolQueue.size()), idle);
  }
  int Idle() const { return static_cast<int>(pool.poolQueue.size()); }
};

}  // namespace

TEST(ObjectPoolTest, BelowTheReserveAGetWaitsForABatchThenHandsOutTheOldest) {
  Fixture f;
  f.opened = 3;
  f.Fill(14);
  Walker* oldest = f.pool.poolQueue.front().get();
  Walker* got = nullptr;
  f.pool.Get([&](Walker* w) { got = w; });
  EXPECT_EQ(got, nullptr);
  f.h.Step(2);
  ASSERT_EQ(got, oldest);
  EXPECT_TRUE(got->gameObject().activeSelf());
  // 14 is one short of 5 x 3, so a batch of 4 x 3 = 12 arrives before one instance leaves, and 25
  // remain.
  EXPECT_EQ(f.Idle(), 14 + 12 - 1);
  EXPECT_EQ(got->transform().parent(), &f.root->transform());
}

TEST(ObjectPoolTest, WithTheReserveFullAGetIsServedAtOnce) {
  Fixture f;
  f.opened = 3;
  f.Fill(15);
  Walker* oldest = f.pool.poolQueue.front().get();
  Walker* got = nullptr;
  f.pool.Get([&](Walker* w) { got = w; });
  // The reserve is compared before the instance leaves: 15 meets 5 x 3, and dropping to 14
  // afterwards loads nothing.
  EXPECT_EQ(got, oldest);
  f.h.Step(2);
  EXPECT_EQ(f.Idle(), 14);  // no batch was started
}

TEST(ObjectPoolTest, InitWithSizeZeroNeverRunsItsCompletion) {
  Fixture f;
  int completions = 0;
  f.pool.Init("Walker", &f.root->transform(), 0, [&] { ++completions; });
  f.h.Step(2);
  // This Get starts a batch, yet its arrival must not run the completion given to Init.
  f.pool.Get([](Walker*) {});
  f.h.Step(2);
  EXPECT_EQ(completions, 0);
}

TEST(ObjectPoolTest, InitCompletesOnceItsBatchHasArrivedEvenWhenAGetCameMeanwhile) {
  Fixture f;
  int completions = 0;
  f.pool.Init("Walker", &f.root->transform(), 3, [&] { ++completions; });
  bool served = false;
  f.pool.Get([&](Walker*) { served = true; });
  f.h.Step(3);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(served);
}

TEST(ObjectPoolTest, RequestsMadeWhileABatchLoadsAreServedInTurn) {
  Fixture f;
  f.pool.Init("Walker", &f.root->transform(), 0, {});
  std::vector<int> order;
  std::vector<Walker*> handed;
  f.pool.Get([&](Walker* w) {
    order.push_back(1);
    handed.push_back(w);
  });
  f.pool.Get([&](Walker* w) {
    order.push_back(2);
    handed.push_back(w);
  });
  // Each Get finds the queue empty and starts its own batch of four, even with one already
  // loading.
  EXPECT_EQ(f.pool.WaitingCount(), 2);
  f.h.Step(3);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_NE(handed[0], handed[1]);
  EXPECT_EQ(f.Idle(), 4 + 4 - 2);  // every arrival of both batches joined the queue
  EXPECT_EQ(f.pool.WaitingCount(), 0);
}

TEST(ObjectPoolTest, NoBarracksOpenedCountsAsOne) {
  Fixture f;
  f.opened = 0;
  f.pool.Init("Walker", &f.root->transform(), 0, {});
  Walker* got = nullptr;
  f.pool.Get([&](Walker* w) { got = w; });
  f.h.Step(2);
  EXPECT_NE(got, nullptr);
  EXPECT_EQ(f.Idle(), 3);
}

TEST(ObjectPoolTest, WithoutATemplateTheRequestWaitsQuietly) {
  Fixture f;
  bool served = false;
  f.pool.Get([&](Walker*) { served = true; });
  f.h.Step(3);
  EXPECT_FALSE(served);
  EXPECT_EQ(f.h.CountLogs(engine::LogType::Error), 0);
}

TEST(ObjectPoolTest, ReturnDeactivatesAndQueuesAtTheBack) {
  Fixture f;
  f.Fill(5);
  Walker* got = nullptr;
  f.pool.Get([&](Walker* w) { got = w; });
  ASSERT_NE(got, nullptr);
  f.pool.Return(got);
  EXPECT_FALSE(got->gameObject().activeSelf());
  EXPECT_EQ(f.pool.poolQueue.back().get(), got);
}

TEST(ObjectPoolTest, CheckPoolSizeTopsUpOnlyBelowTheReserve) {
  Fixture f;
  f.opened = 2;
  f.Fill(10);
  f.pool.CheckPoolSize();
  f.h.Step(2);
  EXPECT_EQ(f.Idle(), 10);
  f.opened = 3;
  f.pool.CheckPoolSize();
  f.h.Step(2);
  // Raising opened to 3 lifts the reserve to 15, so the 10 idle instances gain a full batch of 12.
  EXPECT_EQ(f.Idle(), 22);
}

TEST(ObjectPoolTest, ReturnAllSleepsOnlyActiveIdleInstances) {
  Fixture f;
  f.Fill(5);
  Walker* out = nullptr;
  f.pool.Get([&](Walker* w) { out = w; });
  Walker* awake = f.pool.poolQueue.front().get();
  // Made active while still queued, which is the state ReturnAll looks for; out has left the queue
  // and is not touched.
  awake->gameObject().SetActive(true);
  f.pool.ReturnAll();
  EXPECT_EQ(awake->slept, 1);
  EXPECT_EQ(out->slept, 0);
  EXPECT_EQ(f.pool.poolQueue.back()->slept, 0);
}

TEST(ObjectPoolTest, ClearReleasesIdleInstancesAndLeavesHandedOutOnesAlone) {
  Fixture f;
  f.Fill(5);
  Walker* out = nullptr;
  f.pool.Get([&](Walker* w) { out = w; });
  engine::Ref<Walker> handed(out);
  engine::Ref<Walker> idle(f.pool.poolQueue.front().get());
  f.pool.Clear();
  EXPECT_EQ(f.Idle(), 0);
  f.h.Step();
  EXPECT_FALSE(idle);
  EXPECT_TRUE(handed);
}

TEST(ObjectPoolTest, ArrivalsAfterThePoolIsGoneAreIgnored) {
  Harness h;
  h.catalog().RegisterTemplate("Walker", "Walker", [](engine::GameObject& g) { g.AddComponent<Walker>(); });
  {
    ObjectPool<Walker> pool;
    // The pool ends before any step, so the three loads finish with no owner and must not call
    // back.
    pool.Init("Walker", nullptr, 3, [] { FAIL() << "completion of a destroyed pool"; });
  }
  h.Step(3);
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}
