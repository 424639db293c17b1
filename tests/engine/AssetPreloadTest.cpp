#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Debug.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct Thing {
  std::string made;
  std::thread::id on;
};

// A loader that says what it does in the log and remembers the threads it ran on.
struct Recorder {
  std::mutex mutex;
  std::vector<std::thread::id> runs;

  std::function<std::shared_ptr<Thing>()> Loader(std::string made) {
    return [this, made] {
      Debug::LogWarning("reading " + made);
      Debug::LogError("broken row in " + made);
      std::lock_guard lock(mutex);
      runs.push_back(std::this_thread::get_id());
      return std::make_shared<Thing>(Thing{made, std::this_thread::get_id()});
    };
  }
  std::size_t Runs() {
    std::lock_guard lock(mutex);
    return runs.size();
  }
  // Waits (at most a few seconds) until the loaders ran `n` times in all.
  bool WaitForRuns(std::size_t n) {
    for (int i = 0; i < 5000 && Runs() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Runs() >= n;
  }
};

std::vector<std::string> Messages(const Harness& h) {
  std::vector<std::string> out;
  for (const auto& log : h.logs()) out.push_back(log.message);
  return out;
}

// Loads `address` through the loader as game code does; the handle after the next frame.
AsyncHandle<std::shared_ptr<Thing>> Load(Harness& h, const char* address) {
  auto handle = Assets::LoadAssetAsync<Thing>(address);
  EXPECT_FALSE(handle.IsDone()) << "never inside the call";
  h.Step();
  EXPECT_TRUE(handle.IsDone());
  return handle;
}

TEST(AssetPreloadTest, TheWorkersResultIsTakenWithItsMessagesWhereTheLoadWouldHaveRun) {
  Harness h;
  Recorder recorder;
  h.catalog().RegisterAsset<Thing>("Thing", recorder.Loader("thing"));
  h.catalog().Preload({"Thing"});
  ASSERT_TRUE(recorder.WaitForRuns(1));
  h.Step(2);
  EXPECT_TRUE(Messages(h).empty()) << "nothing is written before the load takes the result";

  auto handle = Load(h, "Thing");
  ASSERT_TRUE(handle.Result());
  EXPECT_EQ(handle.Result()->made, "thing");
  EXPECT_NE(handle.Result()->on, std::this_thread::get_id());
  EXPECT_EQ(Messages(h), (std::vector<std::string>{"reading thing", "broken row in thing"}));
  EXPECT_EQ(h.CountLogs(LogType::Error), 1);
  EXPECT_EQ(recorder.Runs(), 1u);

  // Taken once: the next load reads again, here.
  Assets::Release(handle);
  auto again = Load(h, "Thing");
  ASSERT_TRUE(again.Result());
  EXPECT_EQ(again.Result()->on, std::this_thread::get_id());
  EXPECT_EQ(recorder.Runs(), 2u);
}

TEST(AssetPreloadTest, AnAddressRegisteredAgainDropsWhatWasPreloadedForIt) {
  Harness h;
  Recorder recorder;
  h.catalog().RegisterAsset<Thing>("Thing", recorder.Loader("shipped"));
  h.catalog().Preload({"Thing"});
  ASSERT_TRUE(recorder.WaitForRuns(1));
  h.catalog().RegisterAsset<Thing>("Thing", recorder.Loader("mended"));
  h.ClearLogs();

  auto handle = Load(h, "Thing");
  ASSERT_TRUE(handle.Result());
  EXPECT_EQ(handle.Result()->made, "mended");
  EXPECT_EQ(Messages(h), (std::vector<std::string>{"reading mended", "broken row in mended"}));
}

TEST(AssetPreloadTest, AThrowingLoaderFailsTheLoadAsItWouldWithoutThePreload) {
  std::vector<std::string> seen[2];
  bool failed[2] = {false, false};
  for (int preload = 0; preload < 2; ++preload) {
    Harness h;
    std::atomic<bool> ran{false};
    h.catalog().RegisterAsset<Thing>("Thing", [&ran]() -> std::shared_ptr<Thing> {
      ran = true;
      throw std::runtime_error("truncated file");
    });
    if (preload) {
      h.catalog().Preload({"Thing"});
      for (int i = 0; i < 5000 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ASSERT_TRUE(ran);
    }
    auto handle = Load(h, "Thing");
    failed[preload] = handle.Status() == AsyncStatus::Failed;
    seen[preload] = Messages(h);
  }
  EXPECT_TRUE(failed[0]);
  EXPECT_TRUE(failed[1]);
  EXPECT_EQ(seen[1], seen[0]);
  ASSERT_FALSE(seen[1].empty());
  EXPECT_EQ(seen[1].front(), "loader of asset 'Thing' threw: truncated file");
}

TEST(AssetPreloadTest, ALoadBeforeAWorkerReachedItsAddressRunsTheLoaderItself) {
  Recorder recorder;
  std::atomic<bool> release{false};
  std::atomic<int> busy{0};
  {
    Harness h;
    // Slow loaders that hold every worker until released.
    for (const char* slow : {"Slow1", "Slow2", "Slow3"})
      h.catalog().RegisterAsset<Thing>(slow, [&release, &busy] {
        ++busy;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::make_shared<Thing>();
      });
    h.catalog().RegisterAsset<Thing>("Thing", recorder.Loader("thing"));
    // Gone before the harness, whatever the test found: the workers must be let go for it to end.
    struct LetGo {
      std::atomic<bool>& release;
      ~LetGo() { release = true; }
    } letGo{release};
    h.catalog().Preload({"Slow1", "Slow2", "Slow3", "Thing"});
    for (int i = 0; i < 5000 && busy < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(busy, 2) << "two workers";
    auto handle = Load(h, "Thing");
    ASSERT_TRUE(handle.Result());
    EXPECT_EQ(handle.Result()->on, std::this_thread::get_id());
    // The harness goes with the workers still in their loaders or just out of them: the teardown
    // waits for them.
  }
  EXPECT_EQ(recorder.Runs(), 1u) << "the workers skip what the load took over";
}

}  // namespace
