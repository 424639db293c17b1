/*
 * Checks the harness that other game tests stand on: it installs scripted ads and store clients,
 * steps frames, boots the game and answers HTTP requests. A boot needs a registered "Main" scene
 * and reports success through the loadComplete probe. The tests also show that a harness leaves
 * nothing behind for the next one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetCatalog.h"
#include "engine/platform/HttpRequest.h"
#include "sdk/IAds.h"
#include "sdk/IStore.h"
#include "sdk/Services.h"
#include "sdk/testing/ScriptedAds.h"
#include "sdk/testing/ScriptedStore.h"
#include "tests/support/GameHarness.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

TEST(GameHarnessTest, TheScriptedClientsServeWithTheShippedSettings) {
  GameHarness h;
  // Compares addresses: the service lookup must return the very object that the test scripts.
  EXPECT_EQ(&sdk::Services::Ads(), static_cast<sdk::IAds*>(&h.sdk().ads()));
  EXPECT_FALSE(sdk::Services::settings().storeAppId.empty());
  EXPECT_FALSE(sdk::Services::settings().adRewardedUnitId.empty());
  EXPECT_EQ(sdk::Services::settings().adSdkKey, "");
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), 0);
}

TEST(GameHarnessTest, AnAnswerPendingAtTheEndOfATestNeverReachesTheNext) {
  int answered = 0;
  {
    // Ends with its purchase unanswered. The counter is declared outside both harnesses, so a late
    // answer would be counted and not write to a dead variable.
    GameHarness h;
    sdk::Services::Store().Purchase("gem_pack", [&](sdk::PurchaseStatus) { ++answered; });
  }
  GameHarness h;
  h.Step(3);
  EXPECT_EQ(answered, 0);
  sdk::Services::Store().Purchase("gem_pack", [&](sdk::PurchaseStatus) { ++answered; });
  h.Step();
  EXPECT_EQ(answered, 1);
  // The purchase made under the first harness is not in this record.
  EXPECT_EQ(h.sdk().store().CountCalls("Purchase"), 1);
}

TEST(GameHarnessTest, WithoutAMainSceneTheBootReportsFailure) {
  GameHarness h;
  EXPECT_FALSE(h.BootToLoadComplete());
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

TEST(GameHarnessTest, BootLoadsMainAndAnswersTheReferenceTimeRequest) {
  engine::testing::HarnessOptions options;
  options.deviceUtcNow = DateTime(2024, 3, 5, 1, 2, 3, 0, DateTimeKind::Utc);
  // Shared because the scene builder fills it during the boot, while the probe and the checks
  // below read it through their own copies of the pointer.
  auto request = std::make_shared<engine::HttpRequest>();
  options.registerAssets = [request](engine::AssetCatalog& catalog) {
    catalog.RegisterScene(
        "Main", [request](engine::Scene&) { *request = engine::HttpRequest::Get("https://time.example/"); });
  };
  GameHarness h(options);
  // The boot counts as complete once the request has its answer; the Date header in it comes from
  // deviceUtcNow.
  h.loadComplete = [request] { return request->isDone(); };
  EXPECT_TRUE(h.BootToLoadComplete());
  EXPECT_TRUE(request->succeeded());
  EXPECT_EQ(request->GetResponseHeader("Date"), "Tue, 05 Mar 2024 01:02:03 GMT");
}

TEST(GameHarnessTest, BootWithoutAProbeLoadsMainButReportsNoCompletion) {
  engine::testing::HarnessOptions options;
  bool built = false;
  options.registerAssets = [&built](engine::AssetCatalog& catalog) {
    catalog.RegisterScene("Main", [&built](engine::Scene&) { built = true; });
  };
  GameHarness h(options);
  // The scene was built, but without loadComplete nothing can confirm that loading finished.
  EXPECT_FALSE(h.BootToLoadComplete());
  EXPECT_TRUE(built);
}

TEST(GameHarnessTest, HttpDateWritesTheHeaderForm) {
  // The header has no fraction of a second: 999 ms are dropped, not rounded up into the next year.
  // The engine's own parser must accept the same form.
  struct Case {
    DateTime utc;
    const char* text;
  } cases[] = {
      {DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), "Mon, 01 Jan 2024 00:00:00 GMT"},
      {DateTime(1999, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc), "Fri, 31 Dec 1999 23:59:59 GMT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameHarness::HttpDate(c.utc), c.text);
    DateTime back;
    EXPECT_TRUE(DateTime::TryParseRfc1123(c.text, back));
  }
}

}  // namespace
