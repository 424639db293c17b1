/*
 * Checks how a ReactiveProperty delivers its values, above all when handlers set, subscribe,
 * dispose, throw or destroy the property during a delivery. A set stores the value at once but
 * queues its delivery behind the one in progress, so subscribers see the values in the order they
 * were set. Subscribe starts with the current value, while Changes leaves it out. The recorded
 * lists show who got which value and in what order.
 */
#include "engine/rx/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"

using engine::testing::LogCapture;

using engine::LogType;
using engine::rx::CompositeDisposable;
using engine::rx::Disposable;
using engine::rx::ReactiveProperty;

TEST(ReactivePropertyTest, SubscriberGetsCurrentValueAtOnceThenChanges) {
  ReactiveProperty<int> p(7);
  std::vector<int> seen;
  CompositeDisposable group;
  p.Subscribe([&](int v) { seen.push_back(v); }).AddTo(group);
  EXPECT_EQ(seen, std::vector<int>{7});
  p.Value(8);
  EXPECT_EQ(seen, (std::vector<int>{7, 8}));
}

TEST(ReactivePropertyTest, EqualValueNotifiesNobodyUnlessForced) {
  ReactiveProperty<std::string> p("a");
  int calls = 0;
  CompositeDisposable group;
  p.Changes().Subscribe([&](const std::string&) { ++calls; }).AddTo(group);
  p.Value("a");
  EXPECT_EQ(calls, 0);
  // ForceSet skips the comparison with the stored value, so an equal value is delivered too.
  p.ForceSet("a");
  EXPECT_EQ(calls, 1);
  p.Value("b");
  EXPECT_EQ(calls, 2);
}

// Money is a big integer: a separately built equal amount is the same value.
TEST(ReactivePropertyTest, BigIntegersCompareByValue) {
  ReactiveProperty<engine::BigInteger> money(engine::BigInteger::Parse("123456789012345678901234567890"));
  int calls = 0;
  CompositeDisposable group;
  money.Changes().Subscribe([&](const engine::BigInteger&) { ++calls; }).AddTo(group);
  // A second Parse builds a separate object, so only a comparison by value can find the two equal.
  money.Value(engine::BigInteger::Parse("123456789012345678901234567890"));
  EXPECT_EQ(calls, 0);
  money.Value(money.Value() + engine::BigInteger(1));
  EXPECT_EQ(calls, 1);
}

TEST(ReactivePropertyTest, ChangesSkipsTheCurrentValue) {
  ReactiveProperty<int> p(1);
  std::vector<int> changes, skipped;
  CompositeDisposable group;
  p.Changes().Subscribe([&](int v) { changes.push_back(v); }).AddTo(group);
  // Skip(1) drops the 1 that AsObservable delivers at subscription, which gives the same result as
  // Changes.
  p.AsObservable().Skip(1).Subscribe([&](int v) { skipped.push_back(v); }).AddTo(group);
  p.Value(2);
  EXPECT_EQ(changes, std::vector<int>{2});
  EXPECT_EQ(skipped, std::vector<int>{2});
}

// The pulse: the first subscriber turns the flag back off inside the "on" delivery. Without the
// queue the second subscriber would see false before true.
TEST(ReactivePropertyTest, SetInsideOwnDeliveryIsQueuedBehindIt) {
  ReactiveProperty<bool> show(false);
  std::vector<bool> first, second;
  std::vector<bool> readInside;
  CompositeDisposable group;
  show.Changes().Subscribe([&](bool v) {
    first.push_back(v);
    if (v) {
      show.Value(false);
      readInside.push_back(show.Value());  // stored at once
    }
  }).AddTo(group);
  show.Changes().Subscribe([&](bool v) { second.push_back(v); }).AddTo(group);
  // The first subscriber gets true and sets false, which is stored but waits. The second then gets
  // true, and only after that does false go to both.
  show.Value(true);
  EXPECT_EQ(first, (std::vector<bool>{true, false}));
  EXPECT_EQ(second, (std::vector<bool>{true, false}));
  EXPECT_EQ(readInside, std::vector<bool>{false});
}

TEST(ReactivePropertyTest, NestedSetsKeepSetOrderAndCompareWithLatest) {
  ReactiveProperty<int> p(0);
  std::vector<int> a, b;
  CompositeDisposable group;
  p.Changes().Subscribe([&](int v) {
    a.push_back(v);
    if (v == 1) {
      p.Value(2);
      // The comparison uses the stored 2, not the 1 being delivered. Compared with 1, this set
      // would be queued as well and both lists would read 1 2 2 3.
      p.Value(2);  // equal to the value just stored: nothing more
      p.Value(3);
    }
  }).AddTo(group);
  p.Changes().Subscribe([&](int v) { b.push_back(v); }).AddTo(group);
  p.Value(1);
  EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(b, (std::vector<int>{1, 2, 3}));
}

TEST(ReactivePropertyTest, SetInsideTheFirstValueIsDeliveredAfterIt) {
  ReactiveProperty<int> p(1);
  std::vector<int> seen;
  CompositeDisposable group;
  p.Subscribe([&](int v) {
    seen.push_back(v);
    // This runs inside Subscribe, before it has returned: 5 must wait until the handler is done
    // with 1, and must still reach this new subscriber.
    if (v == 1) p.Value(5);
  }).AddTo(group);
  EXPECT_EQ(seen, (std::vector<int>{1, 5}));
}

TEST(ReactivePropertyTest, SubscriberAddedDuringDeliveryGetsCurrentThenOnlyLaterValues) {
  ReactiveProperty<int> p(0);
  std::vector<int> late;
  CompositeDisposable group;
  p.Changes().Subscribe([&](int v) {
    if (v == 1) {
      p.Value(2);  // queued before the late subscriber exists
      // The stored value is already 2, so the late subscriber gets 2 at once. The queued delivery
      // of 2 must then pass it by, or it would see 2 twice.
      p.Subscribe([&](int x) { late.push_back(x); }).AddTo(group);
      p.Value(3);  // queued after: it gets this one
    }
  }).AddTo(group);
  p.Value(1);
  EXPECT_EQ(late, (std::vector<int>{2, 3}));
}

TEST(ReactivePropertyTest, DisposeDuringDeliverySkipsThoseNotYetCalled) {
  ReactiveProperty<int> p(0);
  // Declared ahead of the first handler, which refers to it, and filled only after that handler is
  // subscribed.
  Disposable second;
  int firstCalls = 0, secondCalls = 0, selfCalls = 0;
  auto self = std::make_shared<Disposable>();
  CompositeDisposable group;
  p.Changes().Subscribe([&](int) {
    ++firstCalls;
    // Runs before the second subscriber's turn in the same delivery, so that one is never called.
    // On the next value this Dispose does nothing more.
    second.Dispose();
  }).AddTo(group);
  second = p.Changes().Subscribe([&](int) { ++secondCalls; });
  *self = p.Changes().Subscribe([&, self](int) {
    ++selfCalls;
    // The handler ends its own subscription while it is running, so it sees 1 but not 2.
    self->Dispose();
  });
  p.Value(1);
  p.Value(2);
  EXPECT_EQ(firstCalls, 2);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_TRUE(self->IsDisposed());
}

TEST(ReactivePropertyTest, ThrowingSubscriberIsLoggedAndDisposed) {
  LogCapture log;
  ReactiveProperty<int> p(0);
  int others = 0;
  CompositeDisposable group;
  // Logged and disposed at the value 1, so the value 2 brings no second error, while the other
  // subscriber gets both.
  Disposable thrower = p.Changes().Subscribe([](int) { throw std::runtime_error("boom"); });
  p.Changes().Subscribe([&](int) { ++others; }).AddTo(group);
  p.Value(1);
  p.Value(2);
  EXPECT_TRUE(thrower.IsDisposed());
  EXPECT_EQ(others, 2);
  // An assertion that stops the test, because the next line reads the first entry.
  ASSERT_EQ(log.Count(LogType::Error), 1);
  EXPECT_NE(log.entries[0].message.find("boom"), std::string::npos);
}

TEST(ReactivePropertyTest, ThrowingAtTheFirstValueGivesADisposedHandle) {
  LogCapture log;
  ReactiveProperty<int> p(0);
  // Throws an int, so the handling cannot rely on std::exception. The throw happens inside
  // Subscribe, which must still return a handle.
  Disposable d = p.Subscribe([](int) { throw 42; });
  EXPECT_TRUE(d.IsDisposed());
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST(ReactivePropertyTest, PropertyDestroyedBySubscriberDuringDelivery) {
  auto p = std::make_unique<ReactiveProperty<int>>(0);
  std::vector<int> seen;
  Disposable keep = p->Changes().Subscribe([&](int v) {
    seen.push_back(v);
    // Destroys the property in the middle of its own delivery. The value 1 must still reach the
    // later subscriber, which records 101, so the delivery cannot depend on the property object
    // being alive.
    p.reset();
  });
  Disposable later = p->Changes().Subscribe([&](int v) { seen.push_back(v + 100); });
  p->Value(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 101}));
  keep.Dispose();  // the property is gone: nothing to do
  later.Dispose();
}

TEST(ReactivePropertyTest, MovedPropertyKeepsItsSubscribers) {
  ReactiveProperty<int> p(1);
  std::vector<int> seen;
  CompositeDisposable group;
  p.Changes().Subscribe([&](int v) { seen.push_back(v); }).AddTo(group);
  ReactiveProperty<int> moved = std::move(p);
  moved.Value(2);
  // The subscribers went with the move, so setting the old property reaches nobody and 3 is not
  // recorded.
  p.Value(3);
  EXPECT_EQ(seen, std::vector<int>{2});
}
