/*
 * Drives the scripted ads client through rewarded shows, loads and initialisation, and checks
 * which events it raises and in what order. The fixture subscribes a listener to each rewarded
 * event it follows, and the listeners append a short word to one shared list, so a test compares a
 * whole sequence at once. A call only queues its outcome: the events arrive when the frames are
 * stepped.
 */
#include <gtest/gtest.h>

#include "../SdkFrames.h"
#include "sdk/testing/ScriptedAds.h"

using namespace sdk;
using namespace sdk::testing;

namespace {

class ScriptedAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The word is captured by value because the listener outlives SetUp. The two failure listeners
    // do not go through here, so they add nothing to `revenues`.
    auto note = [this](std::string what) {
      return [this, what](const std::string&, const AdInfo& info) {
        events.push_back(what);
        revenues.push_back(info.revenue);
      };
    };
    ads.onRewardedLoaded.AddListener(note("loaded"));
    ads.onRewardedLoadFailed.AddListener(
        [this](const std::string&, int c) { events.push_back("load failed " + std::to_string(c)); });
    ads.onRewardedDisplayed.AddListener(note("displayed"));
    ads.onRewardedRevenuePaid.AddListener(note("revenue"));
    ads.onRewardReceived.AddListener(note("reward"));
    ads.onRewardedHidden.AddListener(note("hidden"));
    ads.onRewardedDisplayFailed.AddListener([this](const std::string&, int c, const AdInfo&) {
      events.push_back("display failed " + std::to_string(c));
    });
  }
  // Declared before the client, so it is built first and destroyed last.
  SdkFrames frames;
  ScriptedAds ads;
  std::vector<std::string> events;
  std::vector<double> revenues;
};

TEST_F(ScriptedAdsTest, ShowOutcomesRaiseTheirEventsInOrder) {
  struct Case {
    AdShow show;
    std::vector<std::string> events;
  } cases[] = {
      {AdShow::Watch(0.25), {"displayed", "revenue", "reward", "hidden"}},
      {AdShow::CloseWithoutReward(), {"displayed", "hidden"}},
      {AdShow::CloseThenReward(), {"displayed", "revenue", "hidden", "reward"}},
      {AdShow::FailToDisplay(7), {"display failed 7"}},
  };
  for (const Case& c : cases) {
    events.clear();
    ads.SetRewardedReady("r", true);
    ads.rewardedShows.push_back(c.show);
    ads.ShowRewarded("r", "p");
    // The show must not answer inside the call; its events belong to a later frame.
    EXPECT_TRUE(events.empty());
    frames.Step();
    EXPECT_EQ(events, c.events);
    // A show uses up the readiness even when it fails to display, as the last case has it.
    EXPECT_FALSE(ads.IsRewardedReady("r"));
  }
  // `revenues` is not cleared between cases: entry 0 is the first show's "displayed" and entry 1
  // its "revenue".
  EXPECT_EQ(revenues[1], 0.25);
  EXPECT_EQ(ads.CountCalls("ShowRewarded"), 4);
  EXPECT_EQ(ads.calls()[0].args, (std::vector<std::string>{"r", "p"}));
}

TEST_F(ScriptedAdsTest, WithoutAScriptAShowFollowsReadiness) {
  // Nothing is loaded yet, so this show fails with -1, ahead of the load asked for in the same
  // frame.
  ads.ShowRewarded("r");
  ads.LoadRewarded("r");
  frames.Step();
  ads.ShowRewarded("r");
  frames.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"display failed -1", "loaded", "displayed", "revenue", "reward",
                                              "hidden"}));
}

TEST_F(ScriptedAdsTest, ScriptedLoadFailureAndAnInitialisationThatNeverComes) {
  ads.rewardedLoads.Push(AdLoad::LoadFailed(204));
  ads.LoadRewarded("r");
  // The single scripted failure is spent on the first load; this one falls back to the default
  // success.
  ads.LoadRewarded("r");
  int initialised = 0;
  ads.onInitialized.AddListener([&] { ++initialised; });
  ads.initialize.PushNever();
  ads.Initialize("key");
  // The first call took the outcome that never answers, so the one count comes from this call.
  ads.Initialize("key");
  frames.Step(3);
  EXPECT_EQ(events, (std::vector<std::string>{"load failed 204", "loaded"}));
  EXPECT_EQ(initialised, 1);
  EXPECT_EQ(ads.CallsNamed("Initialize")[0].args, std::vector<std::string>{"key"});
}

}  // namespace
