/*
 * Checks how long a subscription lasts once AddTo ties it to a game object or a component. The
 * tests subscribe to the fixture's property, tie the handle, destroy the owner and read
 * IsDisposed. Destroy only marks the owner, and the next Tick carries it out, so the order of
 * Destroy, Value and Tick matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/testing/LogCapture.h"

using engine::testing::LogCapture;

using namespace engine;
using engine::rx::Disposable;
using engine::rx::ReactiveProperty;

namespace {

class Plain : public Component {};

class DisposableAddToTest : public ::testing::Test {
 protected:
  // Declared before the property, so it is built first and outlives it.
  Engine engine;
  ReactiveProperty<int> value{0};
};

TEST_F(DisposableAddToTest, EndsWhenTheObjectIsDestroyedNotWhenDeactivated) {
  auto go = GameObject::Create("View");
  int calls = 0;
  Disposable d = value.Changes().Subscribe([&](int) { ++calls; }).AddTo(*go);
  go->SetActive(false);
  // The object is inactive here, yet the handler still runs: only destruction ends the tie.
  value.Value(1);
  EXPECT_EQ(calls, 1);
  Destroy(go.get());
  value.Value(2);  // doomed, not yet destroyed: still called
  EXPECT_EQ(calls, 2);
  engine.Tick(0.1);
  EXPECT_TRUE(d.IsDisposed());
  value.Value(3);
  EXPECT_EQ(calls, 2);
}

TEST_F(DisposableAddToTest, ComponentSubscriptionEndsWithTheComponentOrItsObject) {
  auto go = GameObject::Create("View");
  auto& a = go->AddComponent<Plain>();
  auto& b = go->AddComponent<Plain>();
  Disposable da = value.Changes().Subscribe([](int) {}).AddTo(a);
  Disposable db = value.Changes().Subscribe([](int) {}).AddTo(b);
  // Disabling is not destroying; the handle ends through the Destroy and Tick that follow.
  a.enabled(false);
  Destroy(&a);
  engine.Tick(0.1);
  EXPECT_TRUE(da.IsDisposed());
  EXPECT_FALSE(db.IsDisposed());
  Destroy(go.get());
  engine.Tick(0.1);
  EXPECT_TRUE(db.IsDisposed());
}

TEST_F(DisposableAddToTest, TyingToADestroyedObjectDisposesAtOnce) {
  LogCapture log;
  auto go = GameObject::Create("Gone");
  GameObject& raw = *go;
  DestroyImmediate(go.get());
  // The subscription is live until AddTo finds its owner already destroyed, which disposes it at
  // once and logs one warning.
  Disposable d = value.Changes().Subscribe([](int) {});
  d.AddTo(raw);
  EXPECT_TRUE(d.IsDisposed());
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

}  // namespace
