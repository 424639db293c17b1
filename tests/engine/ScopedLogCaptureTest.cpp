#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/testing/LogCapture.h"

namespace {

using engine::LogType;
using engine::detail::CapturedLog;
using engine::detail::ScopedLogCapture;

// What a worker logs under a capture is held for the main thread, in order, and reaches nobody else;
// the thread's log is its own again once the capture goes.
TEST(ScopedLogCapture, HoldsAThreadsMessagesInOrderAndNestsInnermostFirst) {
  engine::testing::LogCapture heard;
  std::vector<CapturedLog> outer, inner;
  std::thread([&] {
    ScopedLogCapture capture(outer);
    engine::Debug::LogWarning("first");
    {
      ScopedLogCapture nested(inner);
      engine::Debug::LogError("nested");
    }
    engine::Debug::Log("second");
  }).join();
  {
    ScopedLogCapture here(outer);
    engine::Debug::LogError("third");
  }
  EXPECT_TRUE(heard.entries.empty());
  ASSERT_EQ(outer.size(), 3u);
  EXPECT_EQ(outer[0].type, LogType::Warning);
  EXPECT_EQ(outer[0].text, "first");
  EXPECT_EQ(outer[1].text, "second");
  EXPECT_EQ(outer[2].type, LogType::Error);
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0].text, "nested");
  engine::Debug::LogWarning("after");
  EXPECT_EQ(heard.Warnings(), std::vector<std::string>{"after"});
}

}  // namespace
