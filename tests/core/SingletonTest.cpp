/*
 * Checks the life of a Singleton component: it is found or made on the first Instance call,
 * survives scene loads, is given up by Destroy, and does not carry over from one harness to the
 * next.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/Singleton.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"

using engine::testing::Harness;

namespace {
class Keeper : public Kestovar::Singleton<Keeper> {
 public:
  int value = 0;
};
}  // namespace

TEST(SingletonTest, WithNothingThereAnObjectNamedAfterTheTypeIsMade) {
  Harness h;
  Keeper* k = Keeper::Instance();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->gameObject().name(), "Keeper");
  EXPECT_EQ(Keeper::Instance(), k);
  EXPECT_EQ(h.FindAll("Keeper").size(), 1u);
}

TEST(SingletonTest, AnObjectOfThatNameIsTakenOver) {
  Harness h;
  auto obj = engine::GameObject::Create("Keeper");
  auto& existing = obj->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Instance(), &existing);
}

TEST(SingletonTest, AnObjectOfThatNameWithoutTheComponentGetsOne) {
  Harness h;
  auto bare = engine::GameObject::Create("Keeper");
  Keeper* added = Keeper::Instance();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(&added->gameObject(), bare.get());
}

TEST(SingletonTest, TheInstanceOutlivesSceneLoads) {
  Harness h;
  h.catalog().RegisterScene("Next", [](engine::Scene&) {});
  // A newly made Keeper would hold 0, so reading 7 after the load proves that the same component
  // survived.
  Keeper::Instance()->value = 7;
  engine::Assets::LoadSceneAsync("Next");
  h.Step(2);
  ASSERT_TRUE(Keeper::HasInstance());
  EXPECT_EQ(Keeper::Instance()->value, 7);
}

TEST(SingletonTest, DestroyForgetsTheComponentButKeepsItsObject) {
  Harness h;
  Keeper* first = Keeper::Instance();
  // Taken before Destroy, because the object can't be reached through the component once that is
  // gone.
  auto obj = engine::Ref<engine::GameObject>(&first->gameObject());
  Keeper::Destroy();
  EXPECT_FALSE(Keeper::HasInstance());
  // The instance is already forgotten before this step; the frame lets the component's removal
  // take effect.
  h.Step();
  EXPECT_TRUE(obj);
  EXPECT_EQ(obj->GetComponent<Keeper>(), nullptr);
}

TEST(SingletonTest, EachRunStartsWithoutAnInstance) {
  {
    Harness h;
    // Left alive when its harness ends, so that the next harness shows whether the static instance
    // was reset.
    Keeper::Instance();
  }
  Harness h;
  EXPECT_FALSE(Keeper::HasInstance());
}
