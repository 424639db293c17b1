/*
 * Checks that the counter component counts only errors and drops its log subscription when its
 * object is destroyed.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/ExceptionManager.h"
#include "core/KvLog.h"
#include "engine/platform/Debug.h"

using engine::testing::Harness;

TEST(ExceptionManagerTest, OnlyErrorLevelMessagesCount) {
  Harness h;
  auto& counter = engine::GameObject::Create("GameRoot")->AddComponent<ExceptionManager>();
  KvLog::LogError("first");
  KvLog::LogWarning("a warning");
  KvLog::Log("a message");
  engine::Debug::LogAssertion("an assertion");
  engine::Debug::LogException("an exception");
  engine::Debug::LogError("second");
  // Of six messages, "first" through KvLog and "second" through the engine make the 2; the
  // assertion and the exception do not count.
  EXPECT_EQ(counter.ErrorCount(), 2);
}

TEST(ExceptionManagerTest, ADestroyedCounterStopsListening) {
  Harness h;
  auto obj = engine::GameObject::Create("GameRoot");
  auto& counter = obj->AddComponent<ExceptionManager>();
  const int listeners = engine::Application::logMessageReceived().listenerCount();
  engine::Destroy(obj.get());
  // The listener count is read after a frame, once the destruction has been carried out.
  h.Step();
  EXPECT_EQ(engine::Application::logMessageReceived().listenerCount(), listeners - 1);
  (void)counter;
}
