/*
 * Pins down the order of events that the local ads client reports for loading and showing rewarded
 * and interstitial units. The fixture subscribes to the events and appends each one to a list as
 * text, so a test compares whole sequences. A unit has to be loaded and a frame stepped before it
 * can be shown, and each show uses the unit up.
 */
#include <gtest/gtest.h>

#include "SdkFrames.h"
#include "sdk/LocalAds.h"

using namespace sdk;

namespace {

class LocalAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Makes a listener that notes the event as "what:unit". The returned lambda copies this and
    // the pointer to the literal, so it stays valid after SetUp returns.
    auto note = [this](const char* what) {
      return [this, what](const std::string& unit, const AdInfo& info) {
        events.push_back(std::string(what) + ":" + unit);
        infos.push_back(info);
      };
    };
    ads.onRewardedLoaded.AddListener(note("loaded"));
    ads.onRewardedDisplayed.AddListener(note("displayed"));
    ads.onRewardedRevenuePaid.AddListener(note("revenue"));
    ads.onRewardReceived.AddListener(note("reward"));
    ads.onRewardedHidden.AddListener(note("hidden"));
    // A failure adds to events but not to infos, so the two lists don't always line up by index.
    ads.onRewardedDisplayFailed.AddListener([this](const std::string& unit, int code, const AdInfo&) {
      events.push_back("display failed:" + unit + ":" + std::to_string(code));
    });
    ads.onInterstitialLoaded.AddListener(note("inter loaded"));
    ads.onInterstitialDisplayed.AddListener(note("inter displayed"));
    ads.onInterstitialRevenuePaid.AddListener(note("inter revenue"));
    ads.onInterstitialHidden.AddListener(note("inter hidden"));
    ads.onInterstitialDisplayFailed.AddListener([this](const std::string& unit, int code, const AdInfo&) {
      events.push_back("inter display failed:" + unit + ":" + std::to_string(code));
    });
  }
  // Declared before ads, so the engine exists when the client is built and outlives it on
  // destruction.
  SdkFrames frames;
  LocalAds ads;
  std::vector<std::string> events;
  std::vector<AdInfo> infos;
};

TEST_F(LocalAdsTest, InitialiseAnswersInTheNextFrame) {
  int initialised = 0;
  ads.onInitialized.AddListener([&] { ++initialised; });
  ads.Initialize("any key");
  EXPECT_EQ(initialised, 0);
  frames.Step();
  EXPECT_EQ(initialised, 1);
}

TEST_F(LocalAdsTest, LoadIsReadyOnlyOnceLoadedAnswered) {
  ads.LoadRewarded("r1");
  EXPECT_FALSE(ads.IsRewardedReady("r1"));
  EXPECT_TRUE(events.empty());
  frames.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded:r1"}));
  // Readiness arrives together with the loaded event and belongs to one unit and one format.
  EXPECT_TRUE(ads.IsRewardedReady("r1"));
  EXPECT_FALSE(ads.IsRewardedReady("r2"));
  EXPECT_FALSE(ads.IsInterstitialReady("r1"));
}

TEST_F(LocalAdsTest, ShowingALoadedRewardedUnitRewardsBeforeItCloses) {
  ads.LoadRewarded("r1");
  frames.Step();
  events.clear();
  infos.clear();
  ads.ShowRewarded("r1", "shop");
  EXPECT_TRUE(events.empty());
  // The unit is used up by the call itself, before the first event, so a second show in the same
  // frame can't reuse it.
  EXPECT_FALSE(ads.IsRewardedReady("r1"));
  frames.Step();
  // The reward comes before hidden, so a listener that acts when the ad closes already knows
  // whether it was earned.
  EXPECT_EQ(events, (std::vector<std::string>{"displayed:r1", "revenue:r1", "reward:r1", "hidden:r1"}));
  for (const AdInfo& info : infos) {
    EXPECT_EQ(info.unitId, "r1");
    EXPECT_EQ(info.format, "REWARDED");
    EXPECT_EQ(info.networkName, "local");
    EXPECT_EQ(info.placement, "shop");
    EXPECT_EQ(info.revenue, 0);
  }
  EXPECT_FALSE(ads.IsRewardedReady("r1"));
}

TEST_F(LocalAdsTest, ShowingAUnitThatIsNotReadyFailsToDisplay) {
  // This show fails in the same frame in which r1 loads, and its event is removed by the clear
  // below.
  ads.ShowRewarded("never loaded");
  ads.LoadRewarded("r1");
  frames.Step();
  ads.ShowRewarded("r1");
  ads.ShowRewarded("r1");  // the first show used it up
  events.clear();
  frames.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"displayed:r1", "revenue:r1", "reward:r1", "hidden:r1",
                                              "display failed:r1:-1"}));
}

TEST_F(LocalAdsTest, InterstitialsShowWithoutAReward) {
  // Whether a show can succeed is settled at the call. The load that follows in the same frame
  // doesn't rescue it, and the failure is reported before the load.
  ads.ShowInterstitial("i1");
  ads.LoadInterstitial("i1");
  frames.Step();
  EXPECT_TRUE(ads.IsInterstitialReady("i1"));
  EXPECT_FALSE(ads.IsRewardedReady("i1"));
  ads.ShowInterstitial("i1");
  frames.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"inter display failed:i1:-1", "inter loaded:i1",
                                              "inter displayed:i1", "inter revenue:i1", "inter hidden:i1"}));
  EXPECT_EQ(infos.back().format, "INTER");
  EXPECT_FALSE(ads.IsInterstitialReady("i1"));
}

}  // namespace
