/*
 * Checks that Dictionary and OrderedSet iterate in insertion order, also after a removal, and that
 * lookups and the pair hash tell keys apart. Keys flattens a dictionary into its key sequence so
 * that a whole order fits in one comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/Dictionary.h"

namespace {

template <class D>
std::vector<typename D::key_type> Keys(const D& d) {
  std::vector<typename D::key_type> keys;
  for (const auto& kv : d) keys.push_back(kv.first);
  return keys;
}

TEST(DictionaryTest, KeepsInsertionOrderThroughRemoval) {
  engine::Dictionary<std::string, int> d;
  for (const char* k : {"c", "a", "d", "b", "e"}) d[k] = static_cast<int>(d.size());
  EXPECT_TRUE(engine::Remove(d, "a"));
  EXPECT_FALSE(engine::Remove(d, "zz"));
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"c", "d", "b", "e"}));
  d["a"] = 9;  // back at the end
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"c", "d", "b", "e", "a"}));
  int v = -1;
  EXPECT_TRUE(engine::TryGetValue(d, "a", v));
  EXPECT_EQ(v, 9);
  // A miss must leave v alone, so the 9 from the hit before is still there.
  EXPECT_FALSE(engine::TryGetValue(d, "x", v));
  EXPECT_EQ(v, 9);
}

TEST(DictionaryTest, PairKeysAndOrderedSets) {
  engine::Dictionary<std::pair<int, int>, std::string> stages;
  // The keys go in unsorted: a container sorted by key would begin with {1, 1}, not {2, 1}.
  stages[{2, 1}] = "b";
  stages[{1, 2}] = "a";
  stages[{1, 1}] = "c";
  EXPECT_EQ(stages.at({1, 2}), "a");
  EXPECT_EQ(stages.begin()->first, (std::pair<int, int>{2, 1}));
  const engine::Hash<std::pair<int, int>> hash;
  // A symmetric mix of the two halves, such as their sum or XOR, would give both keys the same
  // hash.
  EXPECT_NE(hash({1, 2}), hash({2, 1}));

  engine::OrderedSet<int> s;
  for (int x : {5, 3, 9, 1}) s.insert(x);
  EXPECT_TRUE(engine::Remove(s, 3));
  std::vector<int> order(s.begin(), s.end());
  EXPECT_EQ(order, (std::vector<int>{5, 9, 1}));
}

}  // namespace
