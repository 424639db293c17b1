// What a subscription keeps alive: its handle shares the subscriber's entry, so the callbacks must be
// let go when the subscription ends, whoever still holds the handle.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

using engine::rx::CompositeDisposable;
using engine::rx::Disposable;
using engine::rx::ReactiveCollection;
using engine::rx::ReactiveProperty;
using engine::rx::Subject;

namespace {

// A source that can be subscribed with a callback holding `token`, made to deliver, and destroyed.
struct SourceCase {
  const char* name;
  // The callback keeps a reference to calls, so the caller's counter must outlive the
  // subscription. The token goes into the callback by value, so its expiry shows that the callback
  // was destroyed.
  std::function<Disposable(std::shared_ptr<int> token, int& calls)> subscribe;
  std::function<void()> deliver;
  std::function<void()> destroy;
};

// Fills the caller's three pointers and returns closures that refer to those pointers, not to the
// objects behind them. The pointers must therefore outlive the cases, and a second call replaces
// the sources under every earlier case too.
std::vector<SourceCase> Cases(std::unique_ptr<ReactiveProperty<int>>& property,
                              std::unique_ptr<Subject<int>>& subject,
                              std::unique_ptr<ReactiveCollection<int>>& collection) {
  property = std::make_unique<ReactiveProperty<int>>(0);
  subject = std::make_unique<Subject<int>>();
  collection = std::make_unique<ReactiveCollection<int>>();
  return {
      {"property",
       [&](std::shared_ptr<int> token, int& calls) {
         // The callback takes its own copy and the parameter dies with this call, so only the
         // subscription still owns the token. The matching deliver sets the current value plus
         // one, because setting an equal value tells subscribers nothing.
         return property->Subscribe([token, &calls](int) { ++calls; });
       },
       [&] { property->Value(property->Value() + 1); }, [&] { property.reset(); }},
      {"property changes",
       [&](std::shared_ptr<int> token, int& calls) {
         return property->Changes().Subscribe([token, &calls](int) { ++calls; });
       },
       [&] { property->Value(property->Value() + 1); }, [&] { property.reset(); }},
      {"subject",
       [&](std::shared_ptr<int> token, int& calls) {
         return subject->Subscribe([token, &calls](int) { ++calls; });
       },
       [&] { subject->OnNext(1); }, [&] { subject.reset(); }},
      {"collection",
       [&](std::shared_ptr<int> token, int& calls) {
         return collection->Added().Subscribe([token, &calls](const auto&) { ++calls; });
       },
       [&] { collection->Add(1); }, [&] { collection.reset(); }},
  };
}

TEST(SubscriptionLifetimeTest, AKeptHandleHoldsNothingOnceDisposed) {
  std::unique_ptr<ReactiveProperty<int>> property;
  std::unique_ptr<Subject<int>> subject;
  std::unique_ptr<ReactiveCollection<int>> collection;
  for (const auto& c : Cases(property, subject, collection)) {
    SCOPED_TRACE(c.name);
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    int calls = 0;
    Disposable handle = c.subscribe(std::move(token), calls);
    c.deliver();
    const int delivered = calls;
    // The plain property case counts 2, as its Subscribe hands over the current value at once and
    // deliver adds another. The other three count 1, hence a lower bound.
    EXPECT_GE(delivered, 1);
    EXPECT_FALSE(watch.expired());
    handle.Dispose();
    // The handle is still in scope here, so the token can only have gone because Dispose itself
    // let go of the callback.
    EXPECT_TRUE(watch.expired());
    c.deliver();
    EXPECT_EQ(calls, delivered);
  }
}

TEST(SubscriptionLifetimeTest, AKeptHandleHoldsNothingOnceTheSourceIsGone) {
  std::unique_ptr<ReactiveProperty<int>> property;
  std::unique_ptr<Subject<int>> subject;
  std::unique_ptr<ReactiveCollection<int>> collection;
  // Cases is called in the condition just for its size, but each call also rebuilds the three
  // sources.
  for (std::size_t i = 0; i < Cases(property, subject, collection).size(); ++i) {
    // Fresh sources for each case: the one before destroyed its own.
    const auto cases = Cases(property, subject, collection);
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    int calls = 0;
    Disposable handle = c.subscribe(std::move(token), calls);
    c.destroy();
    EXPECT_TRUE(watch.expired());
    // Losing the source frees the callback yet does not mark the handle as disposed; that takes
    // the Dispose call below.
    EXPECT_FALSE(handle.IsDisposed());
    handle.Dispose();  // the source is gone: nothing to do
    EXPECT_TRUE(handle.IsDisposed());
  }
}

// A subscriber that disposes itself goes on to the end of its call with what it captured.
TEST(SubscriptionLifetimeTest, DisposingInsideItsOwnCallKeepsTheCallbackUntilTheDeliveryEnds) {
  Subject<int> s;
  auto text = std::make_shared<std::string>("still here");
  std::weak_ptr<std::string> watch = text;
  // The callback needs its own handle before Subscribe has returned it, so the handle sits in
  // shared storage. This ties a loop: the callback holds self, and self holds a handle that shares
  // the callback's entry. The Dispose call breaks it.
  auto self = std::make_shared<Disposable>();
  std::string seen;
  *self = s.Subscribe([text = std::move(text), self, &seen](int) {
    self->Dispose();
    // Reads a capture after the dispose, which works only if the running callback has not been
    // destroyed yet.
    seen = *text;
  });
  s.OnNext(1);
  EXPECT_EQ(seen, "still here");
  // The string was moved into the callback, so it expires only when the callback is destroyed,
  // here by the time OnNext has returned.
  EXPECT_TRUE(watch.expired());
  self.reset();
}

// If each entry owned the next one, freeing 400000 of them would nest as many destructor calls and
// exhaust the stack. The subject goes first, so the group then disposes handles whose source no
// longer exists.
TEST(SubscriptionLifetimeTest, ASourceWithVeryManySubscribersEndsWithoutDeepRecursion) {
  auto s = std::make_unique<Subject<int>>();
  CompositeDisposable group;
  int calls = 0;
  for (int i = 0; i < 400000; ++i) s->Subscribe([&calls](int) { ++calls; }).AddTo(group);
  s->OnNext(1);
  EXPECT_EQ(calls, 400000);
  s.reset();
  group.Clear();
}

TEST(SubscriptionLifetimeTest, AMovedPropertyGivesItsValueToLaterSubscribers) {
  ReactiveProperty<std::string> p("before");
  CompositeDisposable group;
  p.Changes().Subscribe([](const std::string&) {}).AddTo(group);
  p.Value("moved");
  ReactiveProperty<std::string> moved = std::move(p);
  std::vector<std::string> seen;
  moved.Subscribe([&](const std::string& v) { seen.push_back(v); }).AddTo(group);
  p.Subscribe([&](const std::string& v) { seen.push_back("old:" + v); }).AddTo(group);
  moved.Value("after");
  // The new property starts its subscriber with the moved value, while the old one is left with an
  // empty string. Setting "after" reaches only the new property's subscriber.
  EXPECT_EQ(seen, (std::vector<std::string>{"moved", "old:", "after"}));
}

// Destroyed inside its own delivery, the property's stream still answers its last value to a
// subscriber made in that delivery.
TEST(SubscriptionLifetimeTest, APropertyDestroyedInItsDeliveryKeepsItsLastValueForIt) {
  auto p = std::make_unique<ReactiveProperty<std::string>>("start");
  // Taken while the property exists, since the callback below destroys it and then needs some way
  // to subscribe.
  auto stream = p->AsObservable();
  std::vector<std::string> late;
  CompositeDisposable group;
  p->Changes()
      .Subscribe([&](const std::string&) {
        p.reset();
        stream.Subscribe([&](const std::string& v) { late.push_back(v); }).AddTo(group);
      })
      .AddTo(group);
  // The property is destroyed while this call on it is still running, so the setter has to finish
  // without its object.
  p->Value("last");
  EXPECT_EQ(late, std::vector<std::string>{"last"});
}

TEST(SubscriptionLifetimeTest, ValuesSetBeforeAnyoneObservesReachTheFirstSubscriber) {
  ReactiveProperty<int> p(1);
  p.Value(2);
  p.ForceSet(3);
  EXPECT_EQ(p.Value(), 3);
  std::vector<int> seen;
  CompositeDisposable group;
  p.Subscribe([&](int v) { seen.push_back(v); }).AddTo(group);
  p.Value(3);
  p.Value(4);
  // The first subscriber gets just the latest value, 3, and not the earlier 2. Setting 3 again is
  // dropped as equal, then 4 arrives.
  EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

}  // namespace
