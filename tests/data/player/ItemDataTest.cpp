/*
 * Checks that a new CountProperty value reaches Count and turns the saving flag on, and that a
 * clone carries id and count.
 */
#include "data/player/ItemData.h"

#include "tests/data/player/RecordFixture.h"

namespace {

using ItemDataTest = RecordFixture;

TEST_F(ItemDataTest, CountChangesWriteBackAndAskForASave) {
  ItemData item(301, 5);
  item.Create();
  EXPECT_FALSE(user().saving);
  item.CountProperty.Value(4);
  EXPECT_EQ(item.Count, 4);
  EXPECT_TRUE(user().saving);
  auto copy = std::static_pointer_cast<ItemData>(item.Clone());
  EXPECT_EQ(copy->ItemID, 301);
  EXPECT_EQ(copy->CountProperty.Value(), 4);
}

}  // namespace
