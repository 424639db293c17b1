/*
 * Exercises the navigator's ordered list of targets, whose first element is the current one.
 * Adding and removing go by the pair of facility and slot, and each call notifies OnChangeList
 * even when the list stays the same. The fixture counts those notifications in told.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "progression/NavigatorSystem.h"

namespace {

struct NavigatorTest : ::testing::Test {
  NavigatorTest() {
    navigator.OnChangeList = [this] { ++told; };
  }
  engine::GameObject& Object(const char* name) {
    objects.push_back(engine::GameObject::Create(name));
    objects.back()->AddComponent<engine::BoxCollider2D>();
    return *objects.back();
  }
  void Add(engine::GameObject& o, int facility, int slot) {
    navigator.AddNavi(o.GetComponent<engine::BoxCollider2D>(), &o.transform(), facility, slot);
  }

  // Members are destroyed in reverse order, so the navigator and the objects go before the engine.
  engine::Engine engine;
  // Holds the objects for the whole test, since the navigator is handed their colliders and
  // transforms.
  std::vector<engine::Ref<engine::GameObject>> objects;
  NavigatorSystem navigator;
  int told = 0;
};

TEST_F(NavigatorTest, TheSameFacilityAndSlotKeepsItsFirstEntryAndTellsEachTime) {
  engine::GameObject& a = Object("a");
  engine::GameObject& b = Object("b");
  Add(a, 3, 1);
  // The duplicate pair is dropped, so the target remains a's transform, but the listener is still
  // told.
  Add(b, 3, 1);
  ASSERT_EQ(navigator.listNavi.size(), 1u);
  EXPECT_EQ(navigator.GetFirstElement()->position.get(), &a.transform());
  EXPECT_EQ(told, 2);
  Add(b, 3, 2);  // another slot of the same facility is another target
  EXPECT_EQ(navigator.listNavi.size(), 2u);
}

TEST_F(NavigatorTest, RemovingTheFirstMakesTheNextTheTargetAndTheLastLeavesNone) {
  engine::GameObject& a = Object("a");
  engine::GameObject& b = Object("b");
  Add(a, 1, 0);
  Add(b, 2, 0);
  navigator.RemoveNavi(1, 0);
  ASSERT_NE(navigator.GetFirstElement(), nullptr);
  EXPECT_EQ(navigator.GetFirstElement()->facilityIdx, 2);
  navigator.RemoveNavi(9, 9);  // nothing to remove: still told
  navigator.RemoveNavi(2, 0);
  EXPECT_EQ(navigator.GetFirstElement(), nullptr);
  // Two additions and three removals, the fruitless one included, make five.
  EXPECT_EQ(told, 5);
}

TEST_F(NavigatorTest, ClearNeitherTellsNorKeepsTheListener) {
  engine::GameObject& a = Object("a");
  Add(a, 1, 0);
  navigator.Clear();
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(navigator.listNavi.empty());
  EXPECT_FALSE(navigator.OnChangeList);
  // Adding with no listener set must work, and told stays at the 1 from before Clear.
  Add(a, 1, 0);
  EXPECT_EQ(told, 1);
}

}  // namespace
