/*
 * Checks how remote configuration values reach the Define table while a game boots. The first two
 * tests script the remote client, boot, and compare the loaded rows with the shipped JSON; the
 * scripting has to come first because the fetch happens during the boot. The last test asks the
 * key functions directly, with no game at all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Define.h"
#include "platform/KvRemoteProp.h"
#include "sdk/testing/ScriptedRemoteConfig.h"
#include "tests/core/GameRootFixture.h"

namespace {

using Rows = std::vector<std::pair<std::string, int>>;

// The Define rows as the shipped table has them, in table order.
Rows ShippedDefine() {
  std::ifstream file(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables/Define.json");
  const auto json = nlohmann::json::parse(file);
  Rows rows;
  for (const auto& row : json["rows"])
    rows.emplace_back(row["idx"].get<std::string>(), row["value"].get<int>());
  return rows;
}

// Needs a booted game, since the rows come from the live table. Table order is kept because the
// result is compared with ShippedDefine as a sequence.
Rows Loaded() {
  Rows rows;
  for (const auto& row : Kestovar::PlayerContext::Table<Kestovar::Define>()->DataList())
    rows.emplace_back(row->idx(), row->value());
  return rows;
}

TEST(KvRemotePropTest, AnUnavailablePlatformOrAFailedFetchLeavesEveryValueAsLoaded) {
  struct Case {
    const char* name;
    int dependency;
    sdk::FetchStatus fetch;
    // Whether Fetch is expected at all: a dependency status of 4 stops the start before it, while
    // a failed or throttled fetch has still been called once.
    bool fetched;
  } cases[] = {{"dependencies unavailable", 4, sdk::FetchStatus::Success, false},
               {"fetch failed", 0, sdk::FetchStatus::Failure, true},
               {"fetch throttled", 0, sdk::FetchStatus::Throttled, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BootedGame game;
    auto& remote = game.h.sdk().remoteConfig();
    remote.dependencyStatus.SetDefault(c.dependency);
    remote.fetches.SetDefault(c.fetch);
    // The service has values on offer in all three cases, so the final comparison shows them being
    // ignored rather than absent.
    remote.SetRemoteValues({{"force_update_version", "0"}, {"offline_max_time", "30000"}});
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(KvRemoteProp::dependencyStatus, c.dependency);
    EXPECT_EQ(remote.CountCalls("Fetch"), c.fetched ? 1 : 0);
    EXPECT_EQ(remote.CountCalls("Activate"), 0);
    EXPECT_EQ(Loaded(), ShippedDefine());
  }
}

TEST(KvRemotePropTest, AfterASuccessfulFetchEveryRowCarriesTheServicesValueOrItsOwn) {
  BootedGame game;
  auto& remote = game.h.sdk().remoteConfig();
  remote.SetRemoteValues({{"offline_max_time", "30000"},
                          {"no_such_define_key", "12"},
                          {"offline_min_time", "soon"},
                          {"force_update_version", "0"}});
  ASSERT_TRUE(game.Boot());
  EXPECT_EQ(KvRemoteProp::dependencyStatus, KvRemoteProp::DependencyAvailable);
  const Rows shipped = ShippedDefine();
  // The defaults given to the client are every row in table order.
  const auto keys = remote.Keys();
  // The client may know more keys than the table ships. This check also keeps the loop from
  // indexing past the end of keys.
  ASSERT_GE(keys.size(), shipped.size());
  for (size_t i = 0; i < shipped.size(); ++i) {
    EXPECT_EQ(keys[i], shipped[i].first) << i;
  }
  Rows expected = shipped;
  for (auto& [key, value] : expected)
    if (key == "offline_max_time") value = 30000;
  EXPECT_EQ(Loaded(), expected);  // the text that is no integer and the unknown key change nothing
  // An unknown key reads as 0, just like a row holding 0, so the null row below is what proves
  // that none was added.
  EXPECT_EQ(Kestovar::PlayerContext::Define("no_such_define_key"), 0);
  EXPECT_TRUE(Kestovar::PlayerContext::Table<Kestovar::Define>()->GetData("no_such_define_key") == nullptr);
}

TEST(KvRemotePropTest, TheKeyFunctionsAnswerAsForAKeyTheServiceDoesNotKnow) {
  for (const char* key : {"offline_max_time", "", "anything"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(KvRemoteProp::getRemoteKeys().empty());
    EXPECT_FALSE(KvRemoteProp::isRemoteConfig(key));
    EXPECT_EQ(KvRemoteProp::getRemoteValueInt(key), 0);
    EXPECT_EQ(KvRemoteProp::getRemoteValueFloat(key), 0.0f);
    EXPECT_EQ(KvRemoteProp::getRemoteValueStr(key), "");
  }
}

}  // namespace
