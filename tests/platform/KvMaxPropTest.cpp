/*
 * Checks rewarded and interstitial advertisements from the request to the callback, against a
 * client whose loads and shows are scripted. A rewarded request shows a loaded advertisement at
 * once or waits for a load to arrive. The reward sends its event, raises the counters and then
 * calls back with true; a close without a reward, a display failure or a failed load calls back
 * with false and a toast. Closing or failing to display reloads at once, while a failed load is
 * retried after 64 seconds of game time. Load counts are taken just before the step under test, so
 * the differences belong to that step.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/RewardScreens.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ShopData.h"
#include "data/player/UserDataSystem.h"
#include "engine/ui/Text.h"
#include "platform/KvMaxProp.h"
#include "screens/Loading.h"
#include "tests/platform/PlatformGame.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/UISystem.h"

namespace {

using platform_test::PlatformGame;
using Type = KvMaxProp::AdRewardType;
using sdk::testing::AdLoad;
using sdk::testing::AdShow;

// The log writes the quest type as a number, so the expected entry is built from the enum value.
const std::string kSpecialDraw = std::to_string(static_cast<int>(DailyQuestType::SP_RewardAds));

struct AdGame : PlatformGame {
  // ASSERT macros cannot be used in a constructor, so a failed boot is only recorded here and the
  // test body still runs.
  AdGame() { EXPECT_TRUE(BootAndCount()); }
  // The count kept in the player's shop data, which is checked separately from the AddADCount
  // entry in the log.
  int AdCount() { return root().UserData().CurMode->ShopData()->Adcountproperty.Value(); }
  Loading& overlay() { return *root().Loading.get(); }
  // The shared toast's text once it is shown; empty when no toast shows.
  std::string Toast() {
    auto* toast = root().UISystem().GetUI<Kestovar::PopupToastmessage>();
    if (!toast || !toast->gameObject().activeInHierarchy() || !toast->message) return "";
    return toast->message->text();
  }
  int Shows() { return scriptedAds().CountCalls("ShowRewarded"); }
  int Loads() { return scriptedAds().CountCalls("LoadRewarded"); }
  static constexpr const char* NoAds = "No video is available right now. Please try again later.";
};

TEST(KvMaxPropTest, AWatchedAdvertisementReportsOnceWithTheRewardEventThenTheCountersThenTheCallback) {
  AdGame game;
  // Showing at once depends on this: start-up has to have loaded an advertisement already.
  ASSERT_TRUE(game.scriptedAds().IsRewardedReady(game.rewardUnit()));
  const int count = game.AdCount();
  Type typeInCallback = Type::None;
  bool overlayInCallback = false;
  size_t rewardEventsInCallback = 0;
  // The state is copied inside the callback because it is gone afterwards: adType returns to None
  // and the overlay is hidden. A callback may therefore still read which reward it was for.
  game.ads().ShowRewardAD(Type::OfflineRewardDouble, [&](bool ok) {
    game.results.push_back(ok);
    game.log->push_back("callback");
    typeInCallback = game.ads().adType;
    overlayInCallback = game.overlay().isShow;
    rewardEventsInCallback = game.Events("m_ads_reward").size();
  });
  EXPECT_TRUE(game.overlay().isShow);
  EXPECT_EQ(game.AdCount(), count + 1);
  EXPECT_EQ(game.Shows(), 1);  // the advertisement loaded at start-up is shown at once
  const int loads = game.Loads();
  game.h.Step(3);
  EXPECT_EQ(game.results, std::vector<bool>{true});
  // Comparing the whole log fixes the order of the counters and also shows that nothing was
  // counted twice.
  EXPECT_EQ(*game.log, (std::vector<std::string>{"AddADCount", "AddRewardAdsCount",
                                                 "AddDailyQuestValue " + kSpecialDraw + " 1", "callback"}));
  EXPECT_EQ(typeInCallback, Type::OfflineRewardDouble);
  EXPECT_TRUE(overlayInCallback);
  EXPECT_EQ(rewardEventsInCallback, 1u);
  const auto rewards = game.Events("m_ads_reward");
  ASSERT_EQ(rewards.size(), 1u);
  // The idx value depends on the reward type: 5 here, 4 for HeroGachaSpecial and 8 for
  // FarmGemFarming further down.
  EXPECT_EQ(rewards[0].params, (std::vector<sdk::EventParam>{{"stage", int64_t{1}}, {"idx", int64_t{5}}}));
  EXPECT_FALSE(game.overlay().isShow);
  EXPECT_EQ(game.ads().adType, Type::None);
  EXPECT_EQ(game.Toast(), "");
  EXPECT_EQ(game.Loads(), loads + 1);  // the close after the reward asks for the next one
}

TEST(KvMaxPropTest, ACloseBeforeTheRewardFailsWithTheToastAndTheLateRewardCountsNothing) {
  AdGame game;
  // The close arrives before the reward. It ends the request with false, so the reward that
  // follows finds nothing to complete and must send no event and raise no counter.
  game.scriptedAds().rewardedShows.push_back(AdShow::CloseThenReward());
  const int loads = game.Loads();
  game.Request(Type::FarmBooster);
  game.h.Step();
  EXPECT_EQ(game.results, std::vector<bool>{false});
  EXPECT_EQ(game.Loads(), loads + 1);  // a new advertisement is asked for at the close
  EXPECT_FALSE(game.overlay().isShow);
  // More frames give the late reward time to arrive, so the checks below would notice a second
  // callback.
  game.h.Step(3);
  EXPECT_EQ(game.Toast(), AdGame::NoAds);
  EXPECT_EQ(game.results.size(), 1u);
  EXPECT_TRUE(game.Events("m_ads_reward").empty());
  EXPECT_EQ(game.Count("AddADCount"), 0);
  EXPECT_EQ(game.Count("AddRewardAdsCount"), 0);
}

TEST(KvMaxPropTest, OnTheSubjugationPageTheRewardEventCarriesItsOwnStage) {
  AdGame game;
  // With this hook answering true, the stage in the event is 99999 and not the player's stage,
  // which is 1 in the first test.
  Kestovar::RewardScreens::Current().IsSubjugationPage = [] { return true; };
  game.Request(Type::HeroGachaSpecial);
  game.h.Step(3);
  const auto rewards = game.Events("m_ads_reward");
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].params,
            (std::vector<sdk::EventParam>{{"stage", int64_t{99999}}, {"idx", int64_t{4}}}));
}

TEST(KvMaxPropTest, AnAdsFreePlayerSucceedsAtOnceWithTheCountersAndNoAdvertisement) {
  AdGame game;
  game.root().ShopSystem().IsAdsFree.Value(true);
  const int count = game.AdCount();
  game.Request(Type::DailyQuest);
  // No frame has been stepped yet, so the answer has to come inside the call itself.
  EXPECT_EQ(game.results, std::vector<bool>{true});
  EXPECT_EQ(game.AdCount(), count + 1);
  // The counters rise in the same order as for a watched advertisement; only the show and the
  // reward event are left out.
  EXPECT_EQ(*game.log,
            (std::vector<std::string>{"AddADCount", "AddRewardAdsCount",
                                      "AddDailyQuestValue " + kSpecialDraw + " 1", "callback true"}));
  EXPECT_EQ(game.Shows(), 0);
  EXPECT_FALSE(game.overlay().isShow);
  EXPECT_EQ(game.ads().adType, Type::None);
  game.h.Step(3);
  EXPECT_TRUE(game.Events("m_ads_reward").empty());
}

TEST(KvMaxPropTest, AnAdvertisementNotReadyIsLoadedAndShownWhenItArrivesWhileTheRequestWaits) {
  AdGame game;
  // Takes away the advertisement loaded at start-up, so the request has to start a load and wait
  // for it.
  game.scriptedAds().SetRewardedReady(game.rewardUnit(), false);
  const int loads = game.Loads();
  game.Request(Type::Adfly);
  EXPECT_EQ(game.Shows(), 0);
  EXPECT_EQ(game.Loads(), loads + 1);
  // The arrival of the load triggers the show by itself, with no second request.
  game.h.Step();
  EXPECT_EQ(game.Shows(), 1);
  game.h.Step(2);
  EXPECT_EQ(game.results, std::vector<bool>{true});
  // The reload after the close arrives with nothing waiting: it stays ready and shows nothing.
  game.h.Step(3);
  EXPECT_EQ(game.Shows(), 1);
  EXPECT_TRUE(game.scriptedAds().IsRewardedReady(game.rewardUnit()));
  game.Request(Type::Adfly);
  EXPECT_EQ(game.Shows(), 2);
}

TEST(KvMaxPropTest, ADisplayFailureFailsWithTheToastAndReloadsAtOnce) {
  AdGame game;
  // A display failure uses up the loaded advertisement but says nothing against loading, so the
  // reload comes at once and not after the delay that follows a failed load.
  game.scriptedAds().rewardedShows.push_back(AdShow::FailToDisplay(7));
  const int loads = game.Loads();
  game.Request(Type::DailyShop);
  game.h.Step();
  EXPECT_EQ(game.results, std::vector<bool>{false});
  EXPECT_EQ(game.Loads(), loads + 1);
  game.h.Step(3);
  EXPECT_EQ(game.Toast(), AdGame::NoAds);
}

TEST(KvMaxPropTest, ALoadFailureFailsAWaitingRequestAndReloadsAfterSixtyFourSecondsOfGameTime) {
  struct Case {
    const char* name;
    bool waiting;
  } cases[] = {{"a request waits", true}, {"nothing waits", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdGame game;
    game.scriptedAds().SetRewardedReady(game.rewardUnit(), false);
    game.scriptedAds().rewardedLoads.Push(AdLoad::LoadFailed(3));
    // Both branches start one load that fails. Only a waiting request has a caller to tell, so
    // without one there is no callback and no toast.
    if (c.waiting)
      game.Request(Type::Subjugation);
    else
      game.ads().LoadRewardedAd();
    // Counted after the failing load was requested, so the only load still to come is the retry.
    const int loads = game.Loads();
    game.h.Step(3);
    EXPECT_EQ(game.results, c.waiting ? std::vector<bool>{false} : std::vector<bool>{});
    EXPECT_EQ(game.Toast(), c.waiting ? AdGame::NoAds : "");
    // The 3 frames and 62 seconds together stay below 64, so no retry may have happened. Another 3
    // seconds pass the mark, and exactly one load follows.
    game.h.StepSeconds(62);
    EXPECT_EQ(game.Loads(), loads);
    game.h.StepSeconds(3);
    EXPECT_EQ(game.Loads(), loads + 1);
  }
}

TEST(KvMaxPropTest, TheReloadAfterALoadFailureStandsStillWhileTimeDoes) {
  AdGame game;
  game.scriptedAds().rewardedLoads.Push(AdLoad::LoadFailed(3));
  game.ads().LoadRewardedAd();
  const int loads = game.Loads();
  game.h.Step();
  game.h.SetTimeScale(0);
  // A hundred seconds would be more than enough for a delay measured in real time. With the time
  // scale at 0 the delay must not advance, so nearly all of it is left when time runs again.
  game.h.StepSeconds(100);
  EXPECT_EQ(game.Loads(), loads);
  game.h.SetTimeScale(1);
  game.h.StepSeconds(65);
  EXPECT_EQ(game.Loads(), loads + 1);
}

TEST(KvMaxPropTest, ARequestWhileAnotherWaitsFailsTheEarlierOnceWithoutAToastAndGoesOn) {
  AdGame game;
  game.scriptedAds().SetRewardedReady(game.rewardUnit(), false);
  // This load never answers, which keeps the first request waiting for as long as the test needs.
  game.scriptedAds().rewardedLoads.PushNever();
  std::vector<bool> earlier;
  game.ads().ShowRewardAD(Type::Adfly, [&](bool ok) { earlier.push_back(ok); });
  // Counted after the first request, so the increase of one below belongs to the second request
  // alone.
  const int count = game.AdCount();
  // Set by hand and not by an arriving load, so the second request finds an advertisement ready
  // while the first is still pending.
  game.scriptedAds().SetRewardedReady(game.rewardUnit(), true);
  game.Request(Type::FarmGemFarming);
  EXPECT_EQ(earlier, std::vector<bool>{false});
  EXPECT_EQ(game.AdCount(), count + 1);
  EXPECT_EQ(game.ads().adType, Type::FarmGemFarming);
  EXPECT_TRUE(game.overlay().isShow);
  game.h.Step(4);
  // Checked again after the second request succeeded, because its success must not reach the
  // earlier callback as well.
  EXPECT_EQ(earlier, std::vector<bool>{false});
  EXPECT_EQ(game.results, std::vector<bool>{true});
  EXPECT_EQ(game.Toast(), "");
  const auto rewards = game.Events("m_ads_reward");
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].params[1], (sdk::EventParam{"idx", int64_t{8}}));
}

TEST(KvMaxPropTest, ACallbackThatAsksAgainKeepsItsRequestGoing) {
  AdGame game;
  std::vector<bool> first, second;
  // The second request starts while the first is still being finished. Whatever is cleaned up
  // after the callback must leave the new request's type, callback and overlay alone.
  game.ads().ShowRewardAD(Type::DailyDungeon, [&](bool ok) {
    first.push_back(ok);
    game.ads().ShowRewardAD(Type::DailyDungeonResult, [&](bool ok) { second.push_back(ok); });
  });
  ASSERT_TRUE(game.h.StepUntil([&] { return !first.empty(); }, 1));
  // The first advertisement's close, in the same frame as its reward, is not the second one's.
  EXPECT_EQ(first, std::vector<bool>{true});
  EXPECT_TRUE(second.empty());
  EXPECT_TRUE(game.overlay().isShow);
  EXPECT_EQ(game.ads().adType, Type::DailyDungeonResult);
  game.h.Step(6);
  EXPECT_EQ(second, std::vector<bool>{true});
  EXPECT_FALSE(game.overlay().isShow);
}

TEST(KvMaxPropTest, EveryRevenueReportSendsTheImpressionWithItsSixParametersInOrder) {
  AdGame game;
  game.scriptedAds().rewardedShows.push_back(AdShow::Watch(0.0125));
  game.Request(Type::Adfly);
  game.h.Step(3);
  game.scriptedAds().interstitialShows.push_back(AdShow::Watch(-1));
  ASSERT_TRUE(game.scriptedAds().IsInterstitialReady(game.interstitialUnit()));
  game.ads().ShowInterstitialAD(0);
  game.h.Step(3);
  const auto impressions = game.Events("ad_impression");
  ASSERT_EQ(impressions.size(), 2u);
  const std::string platform = game.settings.adPlatformName;
  EXPECT_EQ(impressions[0].params, (std::vector<sdk::EventParam>{{"ad_format", std::string("REWARDED")},
                                                                 {"ad_source", std::string("scripted")},
                                                                 {"ad_platform", platform},
                                                                 {"ad_unit_name", game.rewardUnit()},
                                                                 {"value", 0.0125},
                                                                 {"currency", std::string("USD")}}));
  // A revenue of -1 or below goes out as the empty text.
  ASSERT_EQ(impressions[1].params.size(), 6u);
  // Checks just the entries that differ from the rewarded report. The value also changes its type,
  // from a number to a text, so a reader of the event must accept both.
  EXPECT_EQ(impressions[1].params[0], (sdk::EventParam{"ad_format", std::string("INTER")}));
  EXPECT_EQ(impressions[1].params[3], (sdk::EventParam{"ad_unit_name", game.interstitialUnit()}));
  EXPECT_EQ(impressions[1].params[4], (sdk::EventParam{"value", std::string()}));
}

TEST(KvMaxPropTest, AnInterstitialShowsOnlyWhenReadyAndNeverForAnAdsFreePlayer) {
  struct Case {
    const char* name;
    bool adsFree;
    bool ready;
    // Used for the AddADCount entries too: an interstitial that is not shown must not be counted
    // either.
    int shows;
  } cases[] = {{"ready", false, true, 1}, {"not ready", false, false, 0}, {"ads-free", true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdGame game;
    game.root().ShopSystem().IsAdsFree.Value(c.adsFree);
    game.scriptedAds().SetInterstitialReady(game.interstitialUnit(), c.ready);
    game.ads().ShowInterstitialAD(0);
    EXPECT_EQ(game.scriptedAds().CountCalls("ShowInterstitial"), c.shows);
    EXPECT_EQ(game.Count("AddADCount"), c.shows);
  }
}

TEST(KvMaxPropTest, AClosedInterstitialIsReplacedAtOnceAndAFailedLoadAfterSixtyFourSeconds) {
  AdGame game;
  auto& ads = game.scriptedAds();
  const int loads = ads.CountCalls("LoadInterstitial");
  // Pushed after start-up has made its own loads, so the failure meets the replacement that is
  // requested when the shown interstitial closes.
  ads.interstitialLoads.Push(AdLoad::LoadFailed(2));
  game.ads().ShowInterstitialAD(0);
  game.h.Step();
  EXPECT_EQ(ads.CountCalls("LoadInterstitial"), loads + 1);
  game.h.Step(2);
  // The retry is due 64 seconds after the failure: 63 seconds and a few frames are still too
  // early, and the next 2 seconds pass the mark.
  game.h.StepSeconds(63);
  EXPECT_EQ(ads.CountCalls("LoadInterstitial"), loads + 1);
  game.h.StepSeconds(2);
  EXPECT_EQ(ads.CountCalls("LoadInterstitial"), loads + 2);
}

TEST(KvMaxPropTest, TheUnitsAreTheBuildSettingsOnesAndTheBannerIsEmpty) {
  AdGame game;
  EXPECT_EQ(game.ads().adRewardUnitId, game.settings.adRewardedUnitId);
  EXPECT_EQ(game.ads().adInterstitialUnitId, game.settings.adInterstitialUnitId);
  // Rules out that the comparisons above hold only because both sides are empty.
  EXPECT_FALSE(game.ads().adRewardUnitId.empty());
  EXPECT_TRUE(game.ads().adBannerUnitId.empty());
  // There is no banner unit to work with, and there is nothing to compare afterwards: the check is
  // that both calls return normally.
  game.ads().InitializeBannerAds();
  game.ads().HideBannerAD();
}

}  // namespace
