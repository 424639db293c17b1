#pragma once
#include <functional>
#include <memory>

#include "engine/testing/Harness.h"
#include "sdk/testing/ScriptedSdk.h"

// The harness of the game's suites: a fresh headless engine with the scripted sdk clients installed
// (settings from the assets' build settings), the game's content or a test's fixture assets, and a boot
// up to the end of loading.
class GameHarness : public engine::testing::Harness {
 public:
  // An empty assets folder means the shipped assets.
  explicit GameHarness(engine::testing::HarnessOptions options = {});
  ~GameHarness();

  sdk::testing::ScriptedSdk& sdk() { return *sdk_; }

  // Loads the "Main" scene, answers the reference-time request with the device clock's date, and steps
  // until the game reports its loading complete (through `loadComplete`) or `maxSeconds` pass. False
  // when there is no "Main", its load failed, or nothing reported completion.
  bool BootToLoadComplete(double maxSeconds = 30);
  std::function<bool()> loadComplete;

  // "ddd, dd MMM yyyy HH:mm:ss GMT", as an HTTP date header writes it.
  static std::string HttpDate(engine::DateTime utc);

 private:
  static engine::testing::HarnessOptions WithShippedAssets(engine::testing::HarnessOptions options);
  std::unique_ptr<sdk::testing::ScriptedSdk> sdk_;
  engine::DateTime deviceUtcAtStart_;
};
