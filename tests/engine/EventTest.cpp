/*
 * Checks how an event copes with listeners that are added or removed while it is being dispatched,
 * and how listeners are removed by id or by key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::ListenerId;

TEST(EventTest, InvokesListenersPresentAtTheStartInAddOrder) {
  Event<int> e;
  std::vector<std::string> log;
  // Declared ahead of the first listener, which captures it by reference and reads the id only
  // when invoked.
  ListenerId second = 0;
  e.AddListener([&](int v) {
    log.push_back("first " + std::to_string(v));
    e.RemoveListener(second);                                   // not yet called: skipped
    e.AddListener([&](int) { log.push_back("added later"); });  // not called by this dispatch
  });
  second = e.AddListener([&](int) { log.push_back("second"); });
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first 1"}));
  // The first listener and the one it added remain.
  EXPECT_EQ(e.listenerCount(), 2);
}

TEST(EventTest, ListenerMayRemoveItselfDuringItsCall) {
  Event<> e;
  int calls = 0;
  ListenerId self = 0;
  self = e.AddListener([&] {
    ++calls;
    e.RemoveListener(self);
  });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.listenerCount(), 0);
}

TEST(EventTest, RemoveByKeyTakesTheMostRecentListenerWithThatKey) {
  Event<> e;
  std::vector<int> log;
  int owner = 0;
  e.AddListener(&owner, [&] { log.push_back(1); });
  e.AddListener(&owner, [&] { log.push_back(2); });
  // The cast picks the overload that takes a key. The two listeners share one key, and only the
  // newer goes.
  e.RemoveListener(static_cast<const void*>(&owner));
  e.Invoke();
  EXPECT_EQ(log, (std::vector<int>{1}));
  e.RemoveAllListeners();
  e.Invoke();
  EXPECT_EQ(log.size(), 1u);
}
