/*
 * Checks that a ReactiveDictionary iterates in insertion order and reports its changes as events.
 * Handlers append to one journal, which fixes the order between the streams: the entry event
 * first, then the count if it changed. Add refuses a key that is present, while Set either adds or
 * replaces.
 */
#include "engine/rx/ReactiveDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/rx/CompositeDisposable.h"

using engine::testing::LogCapture;

using engine::LogType;
using engine::rx::CompositeDisposable;
using engine::rx::ReactiveDictionary;
using engine::rx::Unit;

namespace {
// Reads the keys by iterating, so the result shows the dictionary's own order.
std::vector<std::string> Keys(const ReactiveDictionary<std::string, int>& d) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : d) keys.push_back(k);
  return keys;
}
}  // namespace

// Keys chosen so that hash order differs from insertion order.
TEST(ReactiveDictionaryTest, OrderIsInsertionOrderAcrossRemoveAndReAdd) {
  ReactiveDictionary<std::string, int> d;
  for (const char* k : {"stage_9", "stage_1", "stage_5", "stage_3", "stage_7"}) EXPECT_TRUE(d.Add(k, 0));
  EXPECT_TRUE(d.Remove("stage_5"));
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"stage_9", "stage_1", "stage_3", "stage_7"}));
  // Adding a removed key again counts as a new insertion, so stage_5 moves from the middle to the
  // end.
  EXPECT_TRUE(d.Add("stage_5", 1));
  d.Set("stage_9", 2);  // a replacement keeps its place
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"stage_9", "stage_1", "stage_3", "stage_7", "stage_5"}));
}

TEST(ReactiveDictionaryTest, EventsOfEveryChange) {
  ReactiveDictionary<std::string, int> d;
  std::vector<std::string> journal;
  CompositeDisposable group;
  d.Added()
      .Subscribe([&](const auto& e) { journal.push_back("add " + e.key + "=" + std::to_string(e.value)); })
      .AddTo(group);
  d.Removed()
      .Subscribe([&](const auto& e) { journal.push_back("remove " + e.key + "=" + std::to_string(e.value)); })
      .AddTo(group);
  d.Replaced()
      .Subscribe([&](const auto& e) {
        journal.push_back("replace " + e.key + " " + std::to_string(e.oldValue) + ">" +
                          std::to_string(e.newValue));
      })
      .AddTo(group);
  d.Cleared().Subscribe([&](Unit) { journal.push_back("reset"); }).AddTo(group);
  d.CountChanged().Subscribe([&](int n) { journal.push_back("count " + std::to_string(n)); }).AddTo(group);

  d.Add("a", 1);
  d.Set("b", 2);  // adds
  d.Set("a", 3);  // replaces
  // A missing key returns false and leaves no trace in the journal.
  EXPECT_FALSE(d.Remove("zzz"));
  d.Remove("b");
  d.Clear();
  // The second Clear still sends the reset, but the count was already 0, so no count follows.
  d.Clear();
  EXPECT_EQ(journal, (std::vector<std::string>{"add a=1", "count 1", "add b=2", "count 2", "replace a 1>3",
                                               "remove b=2", "count 1", "reset", "count 0", "reset"}));
}

TEST(ReactiveDictionaryTest, AddOfAPresentKeyChangesNothing) {
  LogCapture log;
  ReactiveDictionary<std::string, int> d;
  d.Add("a", 1);
  int events = 0;
  CompositeDisposable group;
  // Subscribed after the first Add, so any event counted here could only come from the refused
  // one.
  d.Added().Subscribe([&](const auto&) { ++events; }).AddTo(group);
  d.CountChanged().Subscribe([&](int) { ++events; }).AddTo(group);
  EXPECT_FALSE(d.Add("a", 2));
  // Starts at a value other than the stored 1, so the check shows that TryGetValue wrote it.
  int v = 0;
  EXPECT_TRUE(d.TryGetValue("a", v));
  EXPECT_EQ(v, 1);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_FALSE(d.TryGetValue("b", v));
  EXPECT_FALSE(d.ContainsKey("b"));
  EXPECT_EQ(d.Count(), 1);
}

TEST(ReactiveDictionaryTest, CountChangedCanStartWithTheCurrentCount) {
  ReactiveDictionary<int, int> d;
  d.Add(1, 1);
  std::vector<int> counts;
  CompositeDisposable group;
  // Asks for the current count first, so 1 arrives at subscription and 0 after the removal.
  d.CountChanged(true).Subscribe([&](int n) { counts.push_back(n); }).AddTo(group);
  d.Remove(1);
  EXPECT_EQ(counts, (std::vector<int>{1, 0}));
}
