/*
 * Checks the handle that runs its action at most once, and two owners built on it: a group that
 * disposes its items together and a scoped holder that disposes at the end of its scope. Most
 * tests take handles from one helper that raises a counter, so the count shows how often, and by
 * which step, the action ran.
 */
#include "engine/rx/Disposable.h"

#include <gtest/gtest.h>

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ScopedDisposable.h"

using engine::rx::CompositeDisposable;
using engine::rx::Disposable;
using engine::rx::ScopedDisposable;

namespace {
// The action keeps a reference, so the counter must outlive any handle that may still be disposed.
Disposable Counting(int& count) { return Disposable::Create([&count] { ++count; }); }
}  // namespace

TEST(DisposableTest, DisposeRunsOnceAndCopiesShareIt) {
  int count = 0;
  Disposable d = Counting(count);
  Disposable copy = d;
  EXPECT_FALSE(copy.IsDisposed());
  d.Dispose();
  copy.Dispose();
  d.Dispose();
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(copy.IsDisposed());
}

TEST(DisposableTest, DroppingTheHandleDoesNotDispose) {
  int count = 0;
  { Disposable d = Counting(count); }
  EXPECT_EQ(count, 0);
}

TEST(DisposableTest, EmptyReadsDisposed) {
  Disposable d = Disposable::Empty();
  EXPECT_TRUE(d.IsDisposed());
  d.Dispose();
}

TEST(DisposableTest, ActionMayDisposeItsOwnHandleAgain) {
  int count = 0;
  // The action needs its own handle, which exists only after Create returns, so the lambda shares
  // a heap object that is filled afterwards. The handle must count as disposed before its action
  // runs, or the inner call would recurse.
  auto d = std::make_shared<Disposable>();
  *d = Disposable::Create([d, &count] {
    ++count;
    d->Dispose();
  });
  d->Dispose();
  EXPECT_EQ(count, 1);
}

TEST(CompositeDisposableTest, AddToDisposedGroupDisposesAtOnce) {
  int count = 0;
  CompositeDisposable group;
  group.Dispose();
  EXPECT_TRUE(group.IsDisposed());
  Counting(count).AddTo(group);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(group.Count(), 0);
}

TEST(CompositeDisposableTest, RemoveDisposesAndReportsWhetherHeld) {
  int a = 0, b = 0;
  CompositeDisposable group;
  Disposable held = Counting(a);
  group.Add(held);
  Disposable stranger = Counting(b);
  EXPECT_TRUE(group.Remove(held));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(group.Count(), 0);
  EXPECT_FALSE(group.Remove(stranger));
  // Remove disposes the handle even when the group never held it; only the return value differs.
  EXPECT_EQ(b, 1);
}

TEST(CompositeDisposableTest, ClearLeavesGroupUsable) {
  int count = 0;
  CompositeDisposable group;
  Counting(count).AddTo(group);
  Counting(count).AddTo(group);
  group.Clear();
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(group.IsDisposed());
  Disposable later = Counting(count).AddTo(group);
  EXPECT_FALSE(later.IsDisposed());
  EXPECT_EQ(group.Count(), 1);
}

TEST(CompositeDisposableTest, ItemDisposingTheGroupDuringClear) {
  int count = 0;
  CompositeDisposable group;
  Disposable::Create([&] { group.Clear(); ++count; }).AddTo(group);
  Disposable::Create([&] { Counting(count).AddTo(group); }).AddTo(group);
  // The first action's nested Clear finds nothing left to dispose, so it raises count once and
  // ends. The second action then adds a new item, which this outer pass must leave alone: count
  // stays 1 and one item remains.
  group.Clear();
  EXPECT_EQ(count, 1);
  EXPECT_EQ(group.Count(), 1);  // added while clearing, kept
}

TEST(CompositeDisposableTest, DestructionDisposesWhatItHolds) {
  int count = 0;
  { CompositeDisposable group; Counting(count).AddTo(group); }
  EXPECT_EQ(count, 1);
}

TEST(ScopedDisposableTest, DisposesOnDestructionAndReassignment) {
  int a = 0, b = 0;
  {
    ScopedDisposable scoped = Counting(a);
    // Assigning disposes the old handle straight away, so a is 1 while b waits for the scope to
    // end.
    scoped = Counting(b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
  }
  EXPECT_EQ(b, 1);
}

TEST(ScopedDisposableTest, ReleaseAndMoveKeepTheSubscription) {
  int count = 0;
  Disposable kept;
  {
    ScopedDisposable first = Counting(count);
    ScopedDisposable second = std::move(first);
    // Release gives the handle up, so neither the emptied first nor second disposes it on leaving
    // the scope.
    kept = second.Release();
  }
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(kept.IsDisposed());
}
