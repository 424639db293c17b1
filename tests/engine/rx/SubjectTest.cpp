/*
 * Pins down how Subject hands out events: subscribers are called in the order they joined, an
 * event raised inside a callback is delivered before the outer one goes on, and a subscriber added
 * in mid-delivery waits for the next event. Completion ends current and later subscriptions alike,
 * and HasObservers follows both completion and disposal.
 */
#include "engine/rx/Subject.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/rx/CompositeDisposable.h"

using engine::rx::CompositeDisposable;
using engine::rx::Disposable;
using engine::rx::Subject;

TEST(SubjectTest, DeliversInSubscriptionOrderWithNoCurrentValue) {
  Subject<int> s;
  std::vector<int> order;
  s.OnNext(1);  // nobody yet, nothing kept
  CompositeDisposable group;
  s.Subscribe([&](int v) { order.push_back(v * 10 + 1); }).AddTo(group);
  s.Subscribe([&](int v) { order.push_back(v * 10 + 2); }).AddTo(group);
  EXPECT_TRUE(order.empty());
  s.OnNext(5);
  EXPECT_EQ(order, (std::vector<int>{51, 52}));
}

TEST(SubjectTest, NestedEventIsDeliveredAtOnce) {
  Subject<int> s;
  std::vector<int> order;
  CompositeDisposable group;
  s.Subscribe([&](int v) {
    order.push_back(v);
    if (v == 1) s.OnNext(2);
  }).AddTo(group);
  s.Subscribe([&](int v) { order.push_back(v + 100); }).AddTo(group);
  s.OnNext(1);
  // The first subscriber records 1 and raises 2 before it returns; both hear 2 (entries 2 and 102)
  // before the second one hears 1 and adds 101.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 102, 101}));
}

TEST(SubjectTest, SubscriberAddedDuringDeliveryIsNotCalledByIt) {
  Subject<int> s;
  std::vector<int> late;
  CompositeDisposable group;
  s.Subscribe([&](int v) {
    if (v == 1) s.Subscribe([&](int x) { late.push_back(x); }).AddTo(group);
  }).AddTo(group);
  s.OnNext(1);
  EXPECT_TRUE(late.empty());
  s.OnNext(2);
  EXPECT_EQ(late, std::vector<int>{2});
}

TEST(SubjectTest, CompletionReachesCurrentAndLaterSubscribers) {
  Subject<int> s;
  int completions = 0, values = 0;
  Disposable early = s.Subscribe([&](int) { ++values; }, [&] { ++completions; });
  s.OnCompleted();
  s.OnNext(1);
  // Subscribing after the end runs the completion callback within Subscribe, which takes the count
  // to 2.
  Disposable late = s.Subscribe([&](int) { ++values; }, [&] { ++completions; });
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(values, 0);
  EXPECT_TRUE(early.IsDisposed());
  EXPECT_TRUE(late.IsDisposed());
  EXPECT_FALSE(s.HasObservers());
}

TEST(SubjectTest, HasObserversFollowsDisposal) {
  Subject<int> s;
  EXPECT_FALSE(s.HasObservers());
  Disposable d = s.Subscribe([](int) {});
  EXPECT_TRUE(s.HasObservers());
  d.Dispose();
  EXPECT_FALSE(s.HasObservers());
}
