/*
 * Checks the stream operators, Merge and the end of a stream. Values enter through a Subject or a
 * ReactiveProperty, pass the operators and reach a handler that records them. The property also
 * delivers its current value inside Subscribe, which the expected lists include. Completion, a
 * throwing handler and Dispose must each release the source, which the tests read from
 * HasObservers and IsDisposed.
 */
#include "engine/rx/Observable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

using engine::testing::LogCapture;

using engine::rx::CompositeDisposable;
using engine::rx::Disposable;
using engine::rx::Merge;
using engine::rx::Observable;
using engine::rx::ReactiveProperty;
using engine::rx::Subject;
using engine::rx::Unit;

namespace {

// One table row: the operator under test, the values that should get through, and whether the
// operator ends the stream by itself.
struct OperatorCase {
  const char* name;
  std::function<Observable<int>(Observable<int>)> apply;
  std::vector<int> expected;
  bool completes;
};

}  // namespace

// Each operator over the same input 1 2 2 3 4 1.
TEST(ObservableTest, OperatorsOverOneInput) {
  // Skip(4) drops 1 2 2 3 and leaves 4 1. TakeWhile ends at 3 without delivering it, so the final
  // 1 is not seen although it is below 3. DistinctUntilChanged compares only with the value
  // before, so it drops the second 2 but keeps the last 1, which follows 4.
  const std::vector<OperatorCase> cases = {
      {"Where", [](auto o) { return o.Where([](int v) { return v % 2 == 0; }); }, {2, 2, 4}, false},
      {"Select",
       [](auto o) { return o.Select([](int v) { return v * 10; }); },
       {10, 20, 20, 30, 40, 10},
       false},
      {"Skip", [](auto o) { return o.Skip(4); }, {4, 1}, false},
      {"Take", [](auto o) { return o.Take(2); }, {1, 2}, true},
      {"Take0", [](auto o) { return o.Take(0); }, {}, true},
      {"First", [](auto o) { return o.First(); }, {1}, true},
      {"TakeWhile", [](auto o) { return o.TakeWhile([](int v) { return v < 3; }); }, {1, 2, 2}, true},
      {"DistinctUntilChanged", [](auto o) { return o.DistinctUntilChanged(); }, {1, 2, 3, 4, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Subject<int> subject;
    std::vector<int> seen;
    bool completed = false;
    Disposable d = c.apply(subject.AsObservable()).Subscribe([&](int v) { seen.push_back(v); },
                                                            [&] { completed = true; });
    for (int v : {1, 2, 2, 3, 4, 1}) subject.OnNext(v);
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(completed, c.completes);
    // A completed subscription ends by itself and lets go of its source.
    EXPECT_EQ(d.IsDisposed(), c.completes);
    // The subject itself never completes here, so it loses its observer only when the operator
    // ends the subscription.
    EXPECT_EQ(subject.HasObservers(), !c.completes);
    d.Dispose();
    EXPECT_FALSE(subject.HasObservers());
  }
}

TEST(ObservableTest, FirstOfAPropertyCompletesInsideSubscribe) {
  ReactiveProperty<int> money(50);
  std::vector<int> seen;
  int completions = 0;
  // 50 arrives at subscription and fails the filter, as does 80. 120 passes and completes the
  // stream, so 150 is not seen.
  Disposable d = money.AsObservable().Where([](int v) { return v >= 100; }).First().Subscribe(
      [&](int v) { seen.push_back(v); }, [&] { ++completions; });
  money.Value(80);
  money.Value(120);
  money.Value(150);
  EXPECT_EQ(seen, std::vector<int>{120});
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(d.IsDisposed());

  // The current value 150 is delivered and completes the stream before Subscribe returns, so the
  // handle must come back already disposed.
  Disposable at =
      money.AsObservable().First().Subscribe([&](int v) { seen.push_back(v); }, [&] { ++completions; });
  EXPECT_TRUE(at.IsDisposed());
  EXPECT_EQ(seen.back(), 150);
  EXPECT_EQ(completions, 2);
}

TEST(ObservableTest, SelectChangesTheType) {
  Subject<int> subject;
  std::vector<std::string> seen;
  // Declared after the subject and the vector, so it is destroyed first and the handler ends
  // before what it refers to.
  CompositeDisposable group;
  subject.AsObservable()
      .Select([](int v) { return std::to_string(v) + "!"; })
      .Subscribe([&](const std::string& s) { seen.push_back(s); })
      .AddTo(group);
  subject.OnNext(3);
  EXPECT_EQ(seen, std::vector<std::string>{"3!"});
}

TEST(ObservableTest, AsUnitForwardsEveryValue) {
  ReactiveProperty<int> p(0);
  int calls = 0;
  CompositeDisposable group;
  p.AsObservable().AsUnit().Subscribe([&](Unit) { ++calls; }).AddTo(group);
  p.Value(1);
  // One call for the current value at subscription and one for the change to 1.
  EXPECT_EQ(calls, 2);
}

TEST(ObservableTest, MergeOfPropertiesGivesCurrentValuesInSourceOrderThenChanges) {
  ReactiveProperty<int> melee(1), ranged(2), tanker(3);
  std::vector<int> seen;
  CompositeDisposable group;
  Merge({melee.AsObservable(), ranged.AsObservable(), tanker.AsObservable()}).Subscribe([&](int v) {
    seen.push_back(v);
  }).AddTo(group);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  ranged.Value(20);
  tanker.Value(30);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 20, 30}));
  // Disposing the single merged handle detaches all three sources, so the change of melee adds
  // nothing to the five values.
  group.Clear();
  melee.Value(10);
  EXPECT_EQ(seen.size(), 5u);
}

TEST(ObservableTest, MergeCompletesWhenEverySourceHas) {
  Subject<int> a, b;
  bool completed = false;
  Disposable d = Merge({a.AsObservable(), b.AsObservable()}).Subscribe([](int) {}, [&] { completed = true; });
  a.OnCompleted();
  EXPECT_FALSE(completed);
  b.OnCompleted();
  EXPECT_TRUE(completed);
  EXPECT_TRUE(d.IsDisposed());
}

// The exception does not reach the caller of OnNext: it is logged and the whole merge is disposed.
// The later value on b therefore finds no handler, and the error count stays at 1.
TEST(ObservableTest, ThrowingSubscriberOfAMergeEndsEveryBranch) {
  LogCapture log;
  Subject<int> a, b;
  Disposable d =
      Merge({a.AsObservable(), b.AsObservable()}).Subscribe([](int) { throw std::runtime_error("x"); });
  a.OnNext(1);
  EXPECT_TRUE(d.IsDisposed());
  EXPECT_FALSE(a.HasObservers());
  EXPECT_FALSE(b.HasObservers());
  b.OnNext(2);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST(ObservableTest, DefaultObservableNeverDelivers) {
  Observable<int> none;
  bool called = false;
  Disposable d = none.Subscribe([&](int) { called = true; }, [&] { called = true; });
  EXPECT_FALSE(called);
  // With no source there is nothing to wait for, so the handle starts out disposed although
  // completion was not reported.
  EXPECT_TRUE(d.IsDisposed());
}

TEST(ObservableTest, StreamOfADestroyedSourceDeliversNothing) {
  Observable<int> stream;
  {
    Subject<int> subject;
    stream = subject.AsObservable();
  }
  bool called = false;
  // The stream outlives its subject, so subscribing must cope with a source that no longer exists.
  Disposable d = stream.Subscribe([&](int) { called = true; });
  EXPECT_FALSE(called);
}
