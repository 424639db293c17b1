/*
 * Plays advertisement rewards through a running game, from the tap on a button to the money
 * granted. OfflineGame boots, empties the purse and opens the offline-earnings popup; the tests
 * tap its buttons, step time so that the scripted advertisement can answer, and compare the
 * balance with the offer shown. The last test puts the local desktop clients in place of the
 * scripted ones and reads the files they leave in the data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/player/IUserDataMode.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataFolders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/KvMaxProp.h"
#include "sdk/Services.h"
#include "tests/platform/PlatformGame.h"
#include "ui/popups/PopupOfflineReward.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/UISystem.h"

namespace {

using Kestovar::PopupOfflineReward;
using platform_test::PlatformGame;
using sdk::testing::AdShow;

// The offline-earnings popup of a booted game, opened for the longest time away.
struct OfflineGame : PlatformGame {
  OfflineGame() {
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(BootAndCount());
    // From zero, the balance later equals exactly what the popup has granted.
    mode().Money().Value(engine::BigInteger(0));
    root().UISystem().OpenUI<PopupOfflineReward>([](PopupOfflineReward& p) { p.Init(1e9); });
    // Gives the popup time to open, since the tests tap it straight after construction.
    h.StepSeconds(0.6);
    popup = root().UISystem().GetUI<PopupOfflineReward>();
  }
  IUserDataMode& mode() { return *root().UserData().CurMode; }
  engine::BigInteger Money() { return mode().Money().Value(); }
  // Empty when the toast was never opened, is hidden or has no label, so comparing the text also
  // checks that it is visible.
  std::string Toast() {
    auto* toast = root().UISystem().GetUI<Kestovar::PopupToastmessage>();
    return toast && toast->gameObject().activeInHierarchy() && toast->message ? toast->message->text() : "";
  }
  PopupOfflineReward* popup = nullptr;
};

TEST(PlatformInGameTest, AWatchedAdvertisementGrantsTwiceTheShownOfferOnce) {
  OfflineGame game;
  ASSERT_NE(game.popup, nullptr);
  // Kept before the tap as the amount the player was shown: an offer of 500 has to pay 1000.
  const engine::BigInteger shown = game.popup->reward;
  ASSERT_GT(shown, engine::BigInteger(0));
  game.h.Tap(*game.popup->getDoubleBtn);
  game.h.StepSeconds(0.5);
  EXPECT_EQ(game.Money(), shown * engine::BigInteger(2));
  game.h.Tap(*game.popup->getDoubleBtn);  // the popup is closing: nothing more
  game.h.Tap(*game.popup->getBtn);
  game.h.StepSeconds(1);
  EXPECT_EQ(game.Money(), shown * engine::BigInteger(2));
  EXPECT_FALSE(game.popup->gameObject().activeSelf());
  // Three taps were made, but only the first may leave a reward event.
  const auto rewards = game.Events("m_ads_reward");
  ASSERT_EQ(rewards.size(), 1u);
  // Parameters are read by position, so the index has to stay second in the event.
  EXPECT_EQ(
      rewards[0].params[1],
      (sdk::EventParam{"idx", int64_t(static_cast<int>(KvMaxProp::AdRewardType::OfflineRewardDouble))}));
}

TEST(PlatformInGameTest, ACloseWithoutTheRewardGrantsNothingAndLeavesBothButtonsWorking) {
  for (bool thenDouble : {true, false}) {
    SCOPED_TRACE(thenDouble ? "double after" : "take after");
    OfflineGame game;
    const engine::BigInteger shown = game.popup->reward;
    // Covers a single show: the double tapped later in this test gets its reward again.
    game.scriptedAds().rewardedShows.push_back(AdShow::CloseWithoutReward());
    game.h.Tap(*game.popup->getDoubleBtn);
    game.h.StepSeconds(0.5);
    EXPECT_EQ(game.Money(), engine::BigInteger(0));
    EXPECT_TRUE(game.popup->gameObject().activeSelf());
    EXPECT_EQ(game.Toast(), "No video is available right now. Please try again later.");
    game.h.StepSeconds(1);  // the next advertisement has loaded
    game.h.Tap(thenDouble ? *game.popup->getDoubleBtn : *game.popup->getBtn);
    game.h.StepSeconds(0.5);
    // Doubling pays twice the offer and taking pays it once; the failed attempt adds nothing to
    // either.
    EXPECT_EQ(game.Money(), thenDouble ? shown * engine::BigInteger(2) : shown);
  }
}

TEST(PlatformInGameTest, AnAdsFreePlayersDoubleNeedsNoAdvertisement) {
  OfflineGame game;
  game.root().ShopSystem().IsAdsFree.Value(true);
  const engine::BigInteger shown = game.popup->reward;
  // The handler is called directly and no frame is stepped afterwards, so the grant has to happen
  // inside the call.
  game.popup->OnClickDoubleBtn();
  EXPECT_EQ(game.Money(), shown * engine::BigInteger(2));
  EXPECT_EQ(game.scriptedAds().CountCalls("ShowRewarded"), 0);
}

// ---- The desktop

std::vector<nlohmann::json> JsonLines(const std::string& path) {
  std::ifstream file(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(file, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

bool HasEvent(const std::vector<nlohmann::json>& lines, const std::string& name) {
  for (const auto& line : lines)
    if (line["event"] == name) return true;
  return false;
}

TEST(PlatformInGameTest, OnTheDesktopAnAdvertisementSucceedsItsEventsAreLoggedAndAPauseLeavesItsReminders) {
  PlatformGame game;
  // Replaces the scripted clients the fixture's constructor installed, and must do so before the
  // boot, which starts whichever clients are in place.
  sdk::Services::InstallLocal(game.settings);
  ASSERT_TRUE(game.BootAndCount());
  game.Request(KvMaxProp::AdRewardType::FarmBooster);
  ASSERT_TRUE(game.h.StepUntil([&] { return !game.results.empty(); }, 1));
  EXPECT_EQ(game.results, std::vector<bool>{true});
  const std::string folder = game.h.dataFolder();
  const auto analytics = JsonLines(folder + "/analytics.log");
  const auto attribution = JsonLines(folder + "/attribution.log");
  // Each of these events has to arrive in both logs, so one event reaches analytics and
  // attribution alike.
  for (const char* name : {"m_ads_reward", "ad_impression", "launch"}) {
    EXPECT_TRUE(HasEvent(analytics, name)) << name;
    EXPECT_TRUE(HasEvent(attribution, name)) << name;
  }
  game.h.Pause();
  // Read only after the pause, because the pause is what schedules the reminders.
  std::ifstream file(folder + "/notifications.json");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("Storehouse full"), std::string::npos);
}

}  // namespace
