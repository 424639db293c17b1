/*
 * Checks which events a ReactiveCollection sends for each change, and in what order. A journal
 * subscribes to its five event streams and writes them as text into one list, so the order between
 * streams is tested too. In that list the event for an element or a reset comes before the new
 * count, and refused calls leave it empty.
 */
#include "engine/rx/ReactiveCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/rx/CompositeDisposable.h"

using engine::testing::LogCapture;

using engine::LogType;
using engine::rx::CompositeDisposable;
using engine::rx::ReactiveCollection;
using engine::rx::Unit;

namespace {

// Writes every event of a collection into one journal, in delivery order.
struct Journal {
  // The handlers capture this, so a journal must stay where it was built, and the collection has
  // to be declared before it.
  explicit Journal(ReactiveCollection<std::string>& c) {
    c.Added()
        .Subscribe([this](const auto& e) { Log("add " + std::to_string(e.index) + " " + e.value); })
        .AddTo(group);
    c.Removed()
        .Subscribe([this](const auto& e) { Log("remove " + std::to_string(e.index) + " " + e.value); })
        .AddTo(group);
    c.Replaced().Subscribe([this](const auto& e) {
      Log("replace " + std::to_string(e.index) + " " + e.oldValue + ">" + e.newValue);
    }).AddTo(group);
    c.Cleared().Subscribe([this](Unit) { Log("reset"); }).AddTo(group);
    c.CountChanged().Subscribe([this](int n) { Log("count " + std::to_string(n)); }).AddTo(group);
  }
  void Log(std::string s) { lines.push_back(std::move(s)); }
  // Hands over the lines and leaves the list empty, so each check sees only the events since the
  // last one.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  std::vector<std::string> lines;
  // Declared last so that it is destroyed first, ending the subscriptions while the lines still
  // exist.
  CompositeDisposable group;
};

std::vector<std::string> Items(const ReactiveCollection<std::string>& c) { return {c.begin(), c.end()}; }

}  // namespace

TEST(ReactiveCollectionTest, NothingIsDeliveredAtSubscription) {
  ReactiveCollection<std::string> c(std::vector<std::string>{"a"});
  Journal j(c);
  EXPECT_TRUE(j.lines.empty());
}

TEST(ReactiveCollectionTest, EventsOfEveryChange) {
  ReactiveCollection<std::string> c;
  Journal j(c);

  c.Add("a");
  c.Add("b");
  c.Insert(1, "x");
  EXPECT_EQ(j.Take(),
            (std::vector<std::string>{"add 0 a", "count 1", "add 1 b", "count 2", "add 1 x", "count 3"}));
  EXPECT_EQ(Items(c), (std::vector<std::string>{"a", "x", "b"}));

  // The items go from a x b to a x b a. Remove takes the a at index 0, leaving x b a, and
  // RemoveAt(1) then takes b.
  c.Add("a");
  EXPECT_TRUE(c.Remove("a"));  // the first equal element
  EXPECT_FALSE(c.Remove("zzz"));
  c.RemoveAt(1);
  EXPECT_EQ(j.Take(), (std::vector<std::string>{"add 3 a", "count 4", "remove 0 a", "count 3", "remove 1 b",
                                                "count 2"}));
  EXPECT_EQ(Items(c), (std::vector<std::string>{"x", "a"}));

  c.Set(0, "y");
  c.Set(0, "y");  // reported even when equal
  EXPECT_EQ(j.Take(), (std::vector<std::string>{"replace 0 x>y", "replace 0 y>y"}));
  EXPECT_EQ(c[0], "y");
  EXPECT_EQ(c.IndexOf("a"), 1);
  EXPECT_EQ(c.IndexOf("q"), -1);

  c.Clear();
  EXPECT_EQ(j.Take(), (std::vector<std::string>{"reset", "count 0"}));
  c.Clear();  // already empty: the reset, no count change
  EXPECT_EQ(j.Take(), std::vector<std::string>{"reset"});
}

TEST(ReactiveCollectionTest, CountChangedCanStartWithTheCurrentCount) {
  ReactiveCollection<int> c(std::vector<int>{1, 2});
  std::vector<int> counts;
  CompositeDisposable group;
  // With true the current count 2 arrives at subscription, before the 3 that Add causes.
  c.CountChanged(true).Subscribe([&](int n) { counts.push_back(n); }).AddTo(group);
  c.Add(3);
  EXPECT_EQ(counts, (std::vector<int>{2, 3}));
}

TEST(ReactiveCollectionTest, OutOfRangeIsRefusedWithAWarning) {
  LogCapture log;
  ReactiveCollection<std::string> c(std::vector<std::string>{"a"});
  Journal j(c);
  // With one element, these four calls are all out of range: each changes nothing, sends no event
  // and logs one warning.
  c.Insert(2, "x");
  c.Insert(-1, "x");
  c.RemoveAt(1);
  c.Set(5, "x");
  EXPECT_TRUE(j.lines.empty());
  EXPECT_EQ(Items(c), std::vector<std::string>{"a"});
  EXPECT_EQ(log.Count(LogType::Warning), 4);
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(c[3], "");  // a programming error: logged at error level, no crash
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST(ReactiveCollectionTest, HandlerChangingTheCollectionSeesConsistentEvents) {
  ReactiveCollection<int> c;
  std::vector<int> added;
  CompositeDisposable group;
  c.Added().Subscribe([&](const auto& e) {
    added.push_back(e.value);
    // Add runs again inside its own event: 1 adds 2, 2 adds 3, and 3 stops the chain. The value is
    // recorded first, so the list follows the order of the additions.
    if (e.value < 3) c.Add(e.value + 1);
  }).AddTo(group);
  c.Add(1);
  EXPECT_EQ(added, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(std::vector<int>(c.begin(), c.end()), (std::vector<int>{1, 2, 3}));
}
