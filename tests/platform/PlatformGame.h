/*
 * Gives the platform tests a game on scripted SDK clients whose advertisement counters write to a
 * shared log. Construct it, adjust the clients, then call Boot or BootAndCount; only BootAndCount
 * swaps in the counting systems. The answers to rewarded requests go into the same log, so a test
 * can check their order against the counters.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameRoot.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "progression/QuestSystem.h"
#include "sdk/Services.h"
#include "sdk/testing/ScriptedAds.h"
#include "sdk/testing/ScriptedAnalytics.h"
#include "sdk/testing/ScriptedAttribution.h"
#include "tests/core/GameRootFixture.h"

namespace platform_test {

using Log = std::shared_ptr<std::vector<std::string>>;

// The counters a watched advertisement advances, written to one log in the order they run.
struct CountingQuests : QuestSystem {
  explicit CountingQuests(Log log) : log(std::move(log)) {}
  // Recording replaces the real work: the base class is not called, so no quest progress changes.
  void AddRewardAdsCount() override { log->push_back("AddRewardAdsCount"); }
  void AddDailyQuestValue(DailyQuestType type, int value) override {
    log->push_back("AddDailyQuestValue " + std::to_string(static_cast<int>(type)) + " " +
                   std::to_string(value));
  }
  Log log;
};
struct CountingShop : ShopSystem {
  explicit CountingShop(Log log) : log(std::move(log)) {}
  void AddADCount() override { log->push_back("AddADCount"); }
  Log log;
};

// A booted game on the scripted clients, with the advertisement counters recorded. The build
// settings' ids are in use; the two secret keys are test values.
struct PlatformGame : BootedGame {
  static constexpr const char* AdKey = "AdKey-5f0c-SECRET-4c1d";
  static constexpr const char* DevKey = "DevKeySECRET9z";

  explicit PlatformGame(engine::testing::HarnessOptions options = {}) : BootedGame(std::move(options)) {
    settings = sdk::Settings::Load();
    settings.adSdkKey = AdKey;
    settings.attributionDevKey = DevKey;
    // Has to come before the boot, which hands these keys to the clients.
    h.sdk().Install(settings);
  }
  bool BootAndCount() {
    if (!Boot()) return false;
    // Swapped in only after a successful boot. The root owns both systems from here on, while the
    // fixture still reads their entries through the shared log.
    root().Replace<QuestSystem>(std::make_unique<CountingQuests>(log));
    root().Replace<ShopSystem>(std::make_unique<CountingShop>(log));
    // Whatever the boot itself answered is settled.
    h.Step(3);
    return true;
  }

  PluginSystem& plugin() { return root().PluginSystem(); }
  KvMaxProp& ads() { return plugin().ADProp(); }
  sdk::testing::ScriptedAds& scriptedAds() { return h.sdk().ads(); }
  const std::string& rewardUnit() const { return settings.adRewardedUnitId; }
  const std::string& interstitialUnit() const { return settings.adInterstitialUnitId; }

  // A rewarded request whose answers are kept.
  void Request(KvMaxProp::AdRewardType type) {
    // The callback captures this, so the game has to outlive an answer that is still pending.
    ads().ShowRewardAD(type, [this](bool ok) {
      results.push_back(ok);
      log->push_back(ok ? "callback true" : "callback false");
    });
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(log->begin(), log->end(), entry));
  }
  std::vector<sdk::testing::LoggedEvent> Events(const std::string& name) {
    return h.sdk().analytics().EventsNamed(name);
  }
  bool Logged(const std::string& text) const {
    return std::any_of(h.logs().begin(), h.logs().end(),
                       [&](const auto& entry) { return entry.message.find(text) != std::string::npos; });
  }

  sdk::Settings settings;
  // Created with the fixture, so the log already exists when BootAndCount passes the pointer to
  // both systems.
  Log log = std::make_shared<std::vector<std::string>>();
  std::vector<bool> results;
};

}  // namespace platform_test
