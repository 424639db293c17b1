/*
 * Checks when WaitForNextFrame may return before its deadline. While the loading predicate is
 * true, a due asset operation or a post from another thread cuts the wait short, but the work
 * itself completes only in the following Step. Paced joins a harness, one registered asset and
 * that predicate.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;
using SteadyClock = std::chrono::steady_clock;

namespace {

struct Registry {
  int value = 7;
};

// A harness with one registered asset and a loading pace that is on while `loading` is true.
struct Paced {
  Paced() {
    h.catalog().RegisterAsset<Registry>("Registry", [] { return std::make_shared<Registry>(); });
    // The lambda keeps this, so a Paced must stay where it was built. It reads loading at each
    // call, which lets a test change the flag after construction.
    h.engine().SetLoadingPace([this] { return loading; });
  }
  // Waits for the next frame with a deadline far away; true when the wait was cut short.
  bool WaitLong() { return h.engine().WaitForNextFrame(SteadyClock::now() + std::chrono::seconds(20)); }
  // Waits with a short deadline; how long it took.
  std::chrono::duration<double> WaitShort(bool& early) {
    const auto start = SteadyClock::now();
    early = h.engine().WaitForNextFrame(start + std::chrono::milliseconds(30));
    return SteadyClock::now() - start;
  }

  Harness h;
  bool loading = true;
};

TEST(LoadingPaceTest, AnOperationDueNextFrameEndsTheWaitButStillCompletesInThatFrame) {
  Paced p;
  auto handle = Assets::LoadAssetAsync<Registry>("Registry");
  const auto start = SteadyClock::now();
  EXPECT_TRUE(p.WaitLong());
  EXPECT_LT(SteadyClock::now() - start, std::chrono::seconds(10));
  // Hurrying the frame completes nothing: the operation waits for the completion phase.
  EXPECT_FALSE(handle.IsDone());
  p.h.Step();
  ASSERT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.Result()->value, 7);
}

TEST(LoadingPaceTest, AResultPostedByAnotherThreadDuringTheWaitEndsIt) {
  Paced p;
  bool ran = false;
  std::thread worker([&ran] {
    // The delay gives the main thread time to enter the wait, so the post arrives while it is
    // waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    MainThread::Post([&ran] { ran = true; });
  });
  const bool early = p.WaitLong();
  worker.join();
  EXPECT_TRUE(early);
  EXPECT_FALSE(ran) << "a post runs in the completion phase, never in the wait";
  p.h.Step();
  EXPECT_TRUE(ran);
}

TEST(LoadingPaceTest, FramesArePacedWhenNothingIsDueOrTheGameIsNotLoading) {
  struct Case {
    const char* name;
    bool loading;
    bool request;
    bool hold;
  } cases[] = {
      {"loading, nothing due", true, false, false},
      {"loading, the operation held", true, true, true},
      {"loaded, an operation due", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Paced p;
    p.loading = c.loading;
    // Held before the request, so the operation is never due.
    if (c.hold) p.h.loader().Hold("Registry");
    if (c.request) Assets::LoadAssetAsync<Registry>("Registry");
    bool early = true;
    const auto waited = p.WaitShort(early);
    EXPECT_FALSE(early);
    // The deadline is 30 ms away; 25 leaves some slack in the measurement.
    EXPECT_GE(waited, std::chrono::milliseconds(25));
  }
}

TEST(LoadingPaceTest, ALoadThatKeepsEverythingDueIsHurriedOnlySoManyFrames) {
  Paced p;
  Assets::LoadAssetAsync<Registry>("Registry");
  // No Step runs between the waits, so the operation stays due throughout. After kMaxHurriedFrames
  // early returns the next wait lasts to its deadline. ASSERT ends the test at the first failure
  // instead of sitting through more 20 second waits.
  for (int i = 0; i < Engine::kMaxHurriedFrames; ++i) ASSERT_TRUE(p.WaitLong()) << i;
  bool early = true;
  p.WaitShort(early);
  EXPECT_FALSE(early);
}

}  // namespace
