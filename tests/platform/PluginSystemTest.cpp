/*
 * Checks the facade that starts the SDK clients and reacts to visibility changes, review requests
 * and pauses. Start-up tests script the clients before the boot and read back their call records,
 * which StartUpCalls merges into one sequence. Most pause tests use PausedGame, which wipes what
 * the boot left behind, so that a login time, save file or reminder found later comes from the
 * pause itself. WatchedBattle notes those three at the moment the battle is saved, which reveals
 * the order of the pause steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/InGameBattle.h"
#include "data/player/IUserDataMode.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "platform/LocalNotification.h"
#include "platform/PluginSystem.h"
#include "sdk/testing/ScriptedAccounts.h"
#include "sdk/testing/ScriptedNotifications.h"
#include "sdk/testing/ScriptedPerformance.h"
#include "sdk/testing/ScriptedPush.h"
#include "sdk/testing/ScriptedReview.h"
#include "sdk/testing/ScriptedSdk.h"
#include "tests/platform/PlatformGame.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace {

using platform_test::PlatformGame;

// One client call as text, such as "Push.SetHandlers", with its arguments appended after spaces.
// The order number ranks calls across all clients, the frame tells when each was made.
struct Seen {
  std::string what;
  int frame;
  long order;
};

// The calls the start-up of the facade makes, across the clients, in the order they were made.
std::vector<Seen> StartUpCalls(PlatformGame& game) {
  auto& sdk = game.h.sdk();
  std::vector<Seen> all;
  auto add = [&all](const char* client, const sdk::testing::ScriptedBackend& backend) {
    for (const auto& call : backend.calls()) {
      // Logged events are left out, as they would shift the positions the start-up test compares.
      if (call.name == "LogEvent") continue;
      std::string what = std::string(client) + "." + call.name;
      for (const auto& arg : call.args) what += " " + arg;
      all.push_back({what, call.frame, call.order});
    }
  };
  add("Ads", sdk.ads());
  add("Performance", sdk.performance());
  add("Notifications", sdk.notifications());
  add("Push", sdk.push());
  add("Analytics", sdk.analytics());
  add("Accounts", sdk.accounts());
  add("Attribution", sdk.attribution());
  add("Review", sdk.review());
  // Each client keeps its own record, so the list is grouped by client until it is sorted. The
  // frame would not do as a key, since many calls share one.
  std::sort(all.begin(), all.end(), [](const Seen& a, const Seen& b) { return a.order < b.order; });
  return all;
}

TEST(PluginSystemTest, InitStartsEveryClientInOrderAndTheAdClientsReadinessSetsUpTheUnits) {
  PlatformGame game;
  game.h.sdk().ads().rewardedLoads.PushNever();  // keeps the later loads out of the record
  game.h.sdk().ads().interstitialLoads.PushNever();
  ASSERT_TRUE(game.Boot());
  const auto calls = StartUpCalls(game);
  ASSERT_GE(calls.size(), 12u);
  // Frames are compared relative to the first call, so the test does not depend on how many frames
  // the boot has used before it.
  const int f = calls[0].frame;
  const std::string appId = game.settings.storeAppId;
  // The first seven calls share one frame. The unit loads and attribution wait for the ad client's
  // answer and so fall one frame later, interstitial before rewarded.
  const std::vector<std::pair<std::string, int>> expected = {
      {std::string("Ads.Initialize ") + PlatformGame::AdKey, f},
      {"Performance.Start", f},
      {"Performance.SetUploadLogHandler", f},
      {"Notifications.RegisterChannel Kestovar", f},
      {"Push.SetHandlers", f},
      {"Analytics.CheckAndFixDependencies", f},
      {"Accounts.SocialInit", f},
      // The ad client answers "initialised" in the next frame.
      {"Ads.LoadInterstitial " + game.interstitialUnit(), f + 1},
      {"Ads.LoadRewarded " + game.rewardUnit(), f + 1},
      {std::string("Attribution.Init ") + PlatformGame::DevKey + " " + appId, f + 1},
      {"Attribution.Start", f + 1},
      {"Accounts.SocialActivateApp", f + 1},
      // The review request waits one frame.
      {"Review.RequestReviewFlow", f + 1},
  };
  for (size_t i = 0; i < expected.size() && i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].what, expected[i].first) << i;
    EXPECT_EQ(calls[i].frame, expected[i].second) << i;
  }
  EXPECT_TRUE(game.plugin().initMax);
  EXPECT_TRUE(game.plugin().IsInitFacebook);
  EXPECT_TRUE(game.plugin()._playReviewInfo.has_value());
  EXPECT_FALSE(game.plugin().TapjoyProp);
}

TEST(PluginSystemTest, TheChannelIsTheGamesOne) {
  PlatformGame game;
  ASSERT_TRUE(game.Boot());
  sdk::NotificationChannel expected;
  expected.id = expected.name = expected.description = "Kestovar";
  expected.importance = 3;
  expected.lockScreenVisibility = 0;  // private
  ASSERT_EQ(game.h.sdk().notifications().channels().size(), 1u);
  EXPECT_EQ(game.h.sdk().notifications().channels()[0], expected);
  // The copy kept by LocalNotification has to equal the channel the client received.
  ASSERT_TRUE(LocalNotification::notificationChannel);
  EXPECT_EQ(*LocalNotification::notificationChannel, expected);
}

TEST(PluginSystemTest, ASocialClientAlreadyInitialisedIsOnlyActivated) {
  PlatformGame game;
  ASSERT_TRUE(game.Boot());
  auto& accounts = game.h.sdk().accounts();
  ASSERT_TRUE(accounts.SocialIsInitialized());
  // The boot has already called both, so the counts are taken as a baseline.
  const int inits = accounts.CountCalls("SocialInit");
  const int activations = accounts.CountCalls("SocialActivateApp");
  // A second facade with fresh state of its own, but on the same client, so it finds the social
  // client already initialised.
  PluginSystem again;
  again.Init();
  game.h.Step(2);
  EXPECT_EQ(accounts.CountCalls("SocialInit"), inits);
  EXPECT_EQ(accounts.CountCalls("SocialActivateApp"), activations + 1);
}

TEST(PluginSystemTest, TheFirstInitMaxActionRunsOnceTheUnitsAndAttributionAreSetUp) {
  PlatformGame game;
  ASSERT_TRUE(game.Boot());
  auto& ads = game.h.sdk().ads();
  auto& attribution = game.h.sdk().attribution();
  PluginSystem fresh;
  int first = 0, second = 0;
  // Both -1 values mean the action has not run. It stores the call counts it sees, which shows
  // what had been done before it was called.
  int rewardedLoadsAtFirst = -1;
  long attributionStarts = attribution.CountCalls("Start");
  int attributionStartsAtFirst = -1;
  fresh.InitMax([&] {
    ++first;
    rewardedLoadsAtFirst = ads.CountCalls("LoadRewarded");
    attributionStartsAtFirst = attribution.CountCalls("Start");
  });
  // The flag is set as soon as the initialisation is asked for; the ad client's answer, and with
  // it the first action, is still to come.
  EXPECT_TRUE(fresh.initMax);
  EXPECT_EQ(first, 0);
  const int loadsBefore = ads.CountCalls("LoadRewarded");
  // A later call while the first still waits runs its action inside the call.
  fresh.InitMax([&] { ++second; });
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  game.h.Step();
  EXPECT_EQ(first, 1);
  // One load more than before the step, seen from inside the action, so the units were set up
  // ahead of it.
  EXPECT_EQ(rewardedLoadsAtFirst, loadsBefore + 1);
  EXPECT_EQ(attributionStartsAtFirst, attributionStarts + 1);
  // Further frames must not run the action again.
  game.h.Step(3);
  EXPECT_EQ(first, 1);
}

TEST(PluginSystemTest, AnAdClientThatNeverInitialisesSetsUpNothing) {
  PlatformGame game;
  // Loading the units and starting attribution both hang on this answer, so without it neither may
  // happen.
  game.h.sdk().ads().initialize.SetDefaultNever();
  ASSERT_TRUE(game.Boot());
  game.h.Step(5);
  // Five more frames bring no second attempt.
  EXPECT_EQ(game.h.sdk().ads().CountCalls("Initialize"), 1);
  EXPECT_EQ(game.h.sdk().ads().CountCalls("LoadRewarded"), 0);
  EXPECT_EQ(game.h.sdk().attribution().CountCalls("Start"), 0);
}

TEST(PluginSystemTest, AnUnavailableAnalyticsPlatformLogsOneErrorNamingItsStatusAndStartUpGoesOn) {
  PlatformGame game;
  game.h.sdk().analytics().dependencyStatus.SetDefault(3);
  ASSERT_TRUE(game.Boot());
  int errors = 0;
  // Looks through the whole log of the boot, so an error from any other source fails the test too.
  for (const auto& entry : game.h.logs()) {
    if (entry.type != engine::LogType::Error) continue;
    ++errors;
    EXPECT_NE(entry.message.find("status 3"), std::string::npos) << entry.message;
  }
  EXPECT_EQ(errors, 1);
}

TEST(PluginSystemTest, NeitherSecretKeyReachesTheLog) {
  PlatformGame game;
  ASSERT_TRUE(game.BootAndCount());
  // An advertisement, a pause and a resume are played through so that their messages are searched
  // as well as those of the boot.
  game.Request(KvMaxProp::AdRewardType::Adfly);
  game.h.Step(3);
  game.h.Pause();
  game.h.Resume(5);
  game.h.Step(2);
  // An empty log would pass the two checks below without proving anything.
  ASSERT_FALSE(game.h.logs().empty());
  EXPECT_FALSE(game.Logged(PlatformGame::AdKey));
  EXPECT_FALSE(game.Logged(PlatformGame::DevKey));
}

// ---- Review

struct ReviewCase {
  const char* name;
  bool requestAnswers;
  bool requestOk;
  bool launchOk;
  // Whether a launch is attempted, not whether it succeeds: in "launch failed" this is true and a
  // store page follows as well.
  bool launched;
  int storePages;
};

TEST(PluginSystemTest, StartReviewLaunchesTheReviewWithTheRunsInfoElseOpensTheStorePage) {
  const ReviewCase cases[] = {
      {"launched", true, true, true, true, 0},
      {"launch failed", true, true, false, true, 1},
      {"request failed", true, false, true, false, 1},
      {"request not answered yet", false, true, true, false, 1},
  };
  for (const ReviewCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlatformGame game;
    auto& review = game.h.sdk().review();
    // Set before the boot, because the boot already sends the request for the review info.
    if (!c.requestAnswers) review.HoldAnswers();
    review.requests.SetDefault(c.requestOk);
    review.launches.SetDefault(c.launchOk);
    ASSERT_TRUE(game.Boot());
    // The list of opened addresses is static, so only its growth is checked.
    const size_t urls = engine::Application::openedUrls().size();
    game.plugin().StartReview();
    game.h.Step(4);
    EXPECT_EQ(review.CountCalls("LaunchReviewFlow"), c.launched ? 1 : 0);
    // The info is gone after any attempt, including a failed launch, so it cannot be used twice.
    EXPECT_FALSE(game.plugin()._playReviewInfo.has_value());
    ASSERT_EQ(engine::Application::openedUrls().size(), urls + c.storePages);
    if (c.storePages) {
      EXPECT_EQ(engine::Application::openedUrls().back(), game.settings.storePageUrl);
    }
  }
}

TEST(PluginSystemTest, TheReviewInfoServesOneLaunchAndEveryLaterRequestOpensTheStorePage) {
  PlatformGame game;
  ASSERT_TRUE(game.Boot());
  auto& review = game.h.sdk().review();
  const size_t urls = engine::Application::openedUrls().size();
  ASSERT_EQ(review.CountCalls("RequestReviewFlow"), 1);
  game.plugin().StartReview();
  // The info has already been taken by the first call, so this one opens the store page without
  // waiting for the launch to end.
  game.plugin().StartReview();  // while the first launch is still under way
  game.h.Step(4);
  game.plugin().StartReview();
  game.h.Step(4);
  // Three calls give one launch and two store pages, and no new info is requested in between.
  EXPECT_EQ(review.CountCalls("LaunchReviewFlow"), 1);
  EXPECT_EQ(review.CountCalls("RequestReviewFlow"), 1);
  EXPECT_EQ(engine::Application::openedUrls().size(), urls + 2);
}

// ---- Visibility

TEST(PluginSystemTest, ShowingTheGameAgainRestoresTheTimeScaleItHadWhenHidden) {
  // Zero is among the scales because a game already stopped when hidden must still be stopped when
  // shown.
  for (float scale : {1.5f, 0.0f, 0.3f, 1.0f}) {
    SCOPED_TRACE(scale);
    PlatformGame game;
    ASSERT_TRUE(game.Boot());
    auto& accounts = game.h.sdk().accounts();
    engine::Time::timeScale(scale);
    accounts.RaiseVisibility(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    accounts.RaiseVisibility(false);  // hidden twice: the first scale is the one kept
    accounts.RaiseVisibility(true);
    EXPECT_EQ(engine::Time::timeScale(), scale);
    // The kept scale is used up by the first show; if it were still held, the next show would
    // overwrite 0.7 with it.
    engine::Time::timeScale(0.7f);
    accounts.RaiseVisibility(true);  // shown without a hide before it
    EXPECT_EQ(engine::Time::timeScale(), 0.7f);
  }
}

// ---- Pause

// Records what the other pause steps had done when the battle was saved.
struct WatchedBattle : InGameBattle {
  // Does not call the base class, so no battle is really saved; the call only takes notes.
  void SaveBattle(bool pause) override {
    saves.push_back(pause);
    // The data mode may be absent, in which case the default time is noted.
    auto* mode = GameRoot::Instance()->UserData().CurMode.get();
    loginAtSave = mode ? mode->LastLoginTime() : engine::DateTime();
    fileAtSave = std::filesystem::exists(GameRoot::Instance()->UserData().GetSaveFilePath());
    remindersAtSave = sdk::Services::Notifications().Scheduled().size();
  }
  std::vector<bool> saves;
  engine::DateTime loginAtSave;
  // This and the 99 below are the opposite of what the pause test expects, so a save that never
  // ran cannot pass for a correct one.
  bool fileAtSave = true;
  size_t remindersAtSave = 99;
};

// A mode other than the village, used to take the village's place as the current one.
struct TutorialMode : InGameMode {};

struct PausedGame : PlatformGame {
  PausedGame() {
    EXPECT_TRUE(Boot());
    // Zero ticks mark the login time as not written, so any other value comes from the pause.
    user().CurMode->LastLoginTime(engine::DateTime());
    // A file that does not exist is no error here; remove then just returns false.
    std::filesystem::remove(user().GetSaveFilePath());
    sdk::Services::Notifications().CancelAll();
  }
  UserDataSystem& user() { return root().UserData(); }
  // The village mode registers itself as it is created.
  WatchedBattle& VillageWithBattle() {
    auto& village = engine::GameObject::Create("Village")->AddComponent<InGameTycoon>();
    village.curInGameStage = &engine::GameObject::Create("StageBG_01")->AddComponent<InGameStage>();
    auto& battle = engine::GameObject::Create("Battle")->AddComponent<WatchedBattle>();
    village.curInGameStage->ingameBattle = &battle;
    return battle;
  }
  bool Saved() { return std::filesystem::exists(user().GetSaveFilePath()); }
};

TEST(PluginSystemTest, APauseInTheVillageSavesTheBattleAfterTheLoginTimeAndBeforeTheSaveAndTheReminders) {
  PausedGame game;
  WatchedBattle& battle = game.VillageWithBattle();
  game.plugin().OnApplicationPause(true);
  // Exactly one save, made with the pause flag set.
  EXPECT_EQ(battle.saves, std::vector<bool>{true});
  // At that moment the login time is already current, while the two checks below find no save file
  // and no reminder yet; both exist only once the pause is over.
  EXPECT_NEAR((battle.loginAtSave - TimeSystem::GetCurTime()).TotalSeconds(), 0, 0.05);
  EXPECT_FALSE(battle.fileAtSave);
  EXPECT_EQ(battle.remindersAtSave, 0u);
  EXPECT_TRUE(game.Saved());
  EXPECT_FALSE(sdk::Services::Notifications().Scheduled().empty());
}

TEST(PluginSystemTest, APauseOutsideTheVillageSkipsTheBattleAndStillSaves) {
  struct Case {
    const char* name;
    bool tutorialMode;
    bool stage;
  } cases[] = {{"tutorial scene", true, true}, {"village without its stage yet", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PausedGame game;
    WatchedBattle& battle = game.VillageWithBattle();
    // Created after the village, so it registers last and the pause no longer finds the village as
    // the current mode.
    if (c.tutorialMode) engine::GameObject::Create("Tutorial")->AddComponent<TutorialMode>();
    // The village stays the current mode, but the chain to the battle breaks at the missing stage.
    if (!c.stage) game.root().InGameSystem().GetInGame<InGameTycoon>()->curInGameStage = nullptr;
    game.plugin().OnApplicationPause(true);
    EXPECT_TRUE(battle.saves.empty());
    EXPECT_TRUE(game.Saved());
    // The fixture set this to zero, so the pause wrote the login time although it skipped the
    // battle.
    EXPECT_NE(game.user().CurMode->LastLoginTime().Ticks(), 0);
  }
}

TEST(PluginSystemTest, AResumeChangesNothing) {
  PausedGame game;
  WatchedBattle& battle = game.VillageWithBattle();
  game.plugin().OnApplicationPause(false);
  // Everything the fixture cleared has to be as it left it: no battle save, no file, a zero login
  // time and no reminders.
  EXPECT_TRUE(battle.saves.empty());
  EXPECT_FALSE(game.Saved());
  EXPECT_EQ(game.user().CurMode->LastLoginTime().Ticks(), 0);
  EXPECT_TRUE(sdk::Services::Notifications().Scheduled().empty());
}

TEST(PluginSystemTest, APauseWithoutTheDataModeLogsItAndTouchesNothing) {
  PausedGame game;
  WatchedBattle& battle = game.VillageWithBattle();
  // This second owner keeps the mode alive while CurMode is empty, so the same object can be put
  // back after the pause.
  auto mode = game.user().CurMode;
  game.user().CurMode.reset();
  // Leaves only messages of the pause in the log, so the one error counted below is its own.
  game.h.ClearLogs();
  game.plugin().OnApplicationPause(true);
  game.user().CurMode = mode;
  EXPECT_TRUE(game.Logged("CurMode is Null"));
  EXPECT_EQ(game.h.CountLogs(engine::LogType::Error), 1);
  EXPECT_TRUE(battle.saves.empty());
  EXPECT_FALSE(game.Saved());
  EXPECT_TRUE(sdk::Services::Notifications().Scheduled().empty());
}

TEST(PluginSystemTest, APauseWithoutARootLogsItAndTouchesNothing) {
  // A harness without a booted game, so the pause finds no root. It has to return before it
  // reaches any player data.
  GameHarness h;
  PluginSystem plugin;
  plugin.OnApplicationPause(true);
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 1);
  ASSERT_FALSE(h.logs().empty());
  EXPECT_EQ(h.logs().back().message, "GameRoot is Null");
  EXPECT_TRUE(h.sdk().notifications().Scheduled().empty());
  // An empty list could also follow a schedule that was cancelled again; the call count rules that
  // out.
  EXPECT_EQ(h.sdk().notifications().CountCalls("Schedule"), 0);
}

}  // namespace
