/*
 * Covers the frame loop around the scene: pausing, quitting, headless runs, time scaling, static
 * resets, posts to the main thread, logging and the harness's own stepping. Most tests act between
 * two Step calls and then check what the next frame did, because quits, posts and logs from other
 * threads wait for a frame. The lifecycle tests share one global log that a small component fills
 * from its callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Shared by the lifecycle tests, so each of them clears it before it creates anything that writes
// to it.
std::vector<std::string> gLog;

class AppHooks : public Component {
 public:
  void OnApplicationPause(bool paused) override { gLog.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { gLog.push_back("quit"); }
  void OnDisable() override { gLog.push_back("disable"); }
  void OnDestroy() override { gLog.push_back("destroy"); }
};

TEST(EngineTest, PauseStopsTheFrameClocksButNotTheRealClock) {
  gLog.clear();
  Harness h;
  GameObject::Create("A")->AddComponent<AppHooks>();
  h.Step(6);
  double time = Time::time(), real = Time::realtimeSinceStartup();
  int frames = Time::frameCount();
  h.Pause();
  h.Step(3);  // skipped while paused
  // The 30 seconds spent away show up on the real clock alone. The sum is exact, so the three
  // skipped steps added no time either.
  h.Resume(30);
  EXPECT_EQ(Time::frameCount(), frames);
  EXPECT_DOUBLE_EQ(Time::time(), time);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), real + 30);
  EXPECT_EQ(gLog, (std::vector<std::string>{"pause", "resume"}));
}

TEST(EngineTest, QuitHappensAtTheEndOfTheFrameWithoutAPause) {
  gLog.clear();
  Harness h;
  GameObject::Create("A")->AddComponent<AppHooks>();
  h.Step();
  // Quit only records the request. The hooks run in the following step, which the empty log
  // checked below proves.
  Application::Quit();
  EXPECT_TRUE(h.quitRequested());
  EXPECT_TRUE(gLog.empty());
  h.Step();
  EXPECT_EQ(gLog, (std::vector<std::string>{"quit", "disable", "destroy"}));
  EXPECT_TRUE(h.engine().hasQuit());
  EXPECT_EQ(h.engine().RunHeadless(5), 0);
}

TEST(EngineTest, ClosingTheWindowPausesFirst) {
  gLog.clear();
  Engine e;
  GameObject::Create("A")->AddComponent<AppHooks>();
  // Closing runs the whole shutdown within the call, with no tick in between, and pauses first,
  // unlike Application::Quit.
  e.RequestClose();
  EXPECT_EQ(gLog, (std::vector<std::string>{"pause", "quit", "disable", "destroy"}));
}

TEST(EngineTest, RunHeadlessTicksTheFramesOfTheRequestedTime) {
  Engine e;
  // 1.0 / 0.25 makes 4 frames. The next run adds 0.5 * 60 = 30, and the count goes on from 4 to
  // 34.
  e.RunHeadless(1.0, 0.25);
  EXPECT_EQ(Time::frameCount(), 4);
  e.RunHeadless(0.5, 1.0 / 60);
  EXPECT_EQ(Time::frameCount(), 34);
}

TEST(EngineTest, TimeScaleChangesApplyFromTheNextFrameAndNegativeScalesAreRefused) {
  Harness h;
  h.StepWith(0.5);
  // The delta of the current frame is already fixed at 0.5. The next frame counts double, so time
  // is 0.5 + 0.5 * 2 = 1.5 and unscaled time 1.0.
  Time::timeScale(2);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
  h.StepWith(0.5);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f);
  EXPECT_DOUBLE_EQ(Time::time(), 1.5);
  EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
  Time::timeScale(-1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 2);
  EXPECT_EQ(h.CountLogs(LogType::Warning), 1);
}

TEST(EngineTest, TeardownRunsRegisteredResetsAndCleansStatics) {
  static int resets = 0;
  static bool registered = false;
  // The callback is registered once per process, so repeating the test in one run still counts one
  // reset per teardown.
  if (!registered) {
    Engine::OnReset([] { ++resets; });
    registered = true;
  }
  int before = resets;
  {
    // This harness is torn down at the end of the block, with a changed time scale and an opened
    // URL left for the teardown to clean up.
    Harness h;
    Time::timeScale(0);
    Application::OpenURL("https://example.invalid/store");
  }
  EXPECT_EQ(resets, before + 1);
  Harness h;
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_TRUE(Application::openedUrls().empty());
  EXPECT_EQ(Screen::width(), 1080);
}

TEST(MainThreadTest, PostsRunInTheCompletionPhaseInPostOrderAndNeverInTheirOwnPhase) {
  Harness h;
  std::vector<std::string> log;
  MainThread::Post([&] {
    log.push_back("a");
    MainThread::Post([&] { log.push_back("posted during the phase"); });
  });
  MainThread::Post([&] { log.push_back("b"); });
  MainThread::Post([&] { log.push_back("in two frames"); }, 2);
  std::thread worker([&] { MainThread::Post([&] { log.push_back("worker"); }); });
  // Joining before the step fixes the worker's place as the fourth post.
  worker.join();
  EXPECT_TRUE(log.empty());
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "worker"}));
  h.Step();
  // Post order: the two-frame post was made first.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "worker", "in two frames", "posted during the phase"}));
}

// The completion phase begins with the asset completions: a post with frames = 0 made from a
// completion callback waits for the next frame, like one made from another post.
TEST(MainThreadTest, APostFromAnAssetCompletionRunsInTheNextFrame) {
  engine::testing::HarnessOptions options;
  options.registerAssets = [](AssetCatalog& c) {
    c.RegisterAsset<int>("Number", [] { return std::make_shared<int>(3); });
  };
  Harness h(options);
  // -1 means "has not run yet", a value no frame count takes.
  int postedIn = -1, ranIn = -1;
  auto load = Assets::LoadAssetAsync<int>("Number");
  load.Completed([&](AsyncHandle<std::shared_ptr<int>>) {
    postedIn = Time::frameCount();
    MainThread::Post([&] { ranIn = Time::frameCount(); });
  });
  h.Step();
  ASSERT_EQ(postedIn, Time::frameCount());
  EXPECT_EQ(ranIn, -1);
  h.Step();
  EXPECT_EQ(ranIn, postedIn + 1);
}

TEST(LogTest, MessagesReachListenersWithTheirLevelAndOtherThreadsArePosted) {
  Harness h;
  Debug::Log("plain");
  Debug::LogError("bad");
  std::thread worker([] { Debug::LogWarning("from a worker"); });
  worker.join();
  // The worker's message is not there yet; it arrives with the next step and carries that frame's
  // number, 1.
  ASSERT_EQ(h.logs().size(), 2u);
  EXPECT_EQ(h.logs()[1].type, LogType::Error);
  EXPECT_EQ(h.CountLogs(LogType::Error), 1);
  h.Step();
  ASSERT_EQ(h.logs().size(), 3u);
  EXPECT_EQ(h.logs()[2].message, "from a worker");
  EXPECT_EQ(h.logs()[2].frame, 1);
}

TEST(ApplicationTest, OpenUrlRecordsAndRefusesOtherSchemes) {
  Harness h;
  Application::OpenURL("mailto:support@example.invalid");
  Application::OpenURL("file:///etc/passwd");
  // Both addresses are recorded, but only the second one warns.
  EXPECT_EQ(Application::openedUrls().size(), 2u);
  EXPECT_EQ(h.CountLogs(LogType::Warning), 1);
  EXPECT_TRUE(Application::isMobilePlatform());
  EXPECT_EQ(Application::persistentDataPath(), h.dataFolder());
}

TEST(HarnessTest, StepUntilGivesUpAfterTheBound) {
  Harness h;
  int frames = 0;
  // The predicate would need over 1000 calls, so the bound ends the wait: 0.5 s at 60 frames a
  // second is 30 frames.
  EXPECT_FALSE(h.StepUntil([&] { return ++frames > 1000; }, 0.5));
  EXPECT_EQ(Time::frameCount(), 30);
  EXPECT_TRUE(h.StepUntil([] { return Time::frameCount() >= 33; }));
  EXPECT_EQ(Time::frameCount(), 33);
  h.StepSeconds(1);
  EXPECT_EQ(Time::frameCount(), 93);
}

}  // namespace
