/*
 * Joins the engine's test harness to the scripted sdk clients and boots the "Main" scene. The
 * options are completed before the base harness is built, the clients are installed once it
 * stands, and the device time given at the start is kept to answer the boot's time request later.
 */
#include "tests/support/GameHarness.h"

#include <cstdio>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Debug.h"
#include "engine/testing/ScriptedHttp.h"
#include "sdk/Settings.h"

// Static because it runs in the initialiser list, before the base exists. A folder chosen by the
// test is left alone.
engine::testing::HarnessOptions GameHarness::WithShippedAssets(engine::testing::HarnessOptions options) {
  if (options.assetsFolder.empty()) options.assetsFolder = YUVANTRA_SOURCE_ASSETS;
  return options;
}

GameHarness::GameHarness(engine::testing::HarnessOptions options)
    : Harness(WithShippedAssets(options)),
      sdk_(std::make_unique<sdk::testing::ScriptedSdk>()),
      deviceUtcAtStart_(options.deviceUtcNow) {
  sdk_->Install(sdk::Settings::Load());
}

GameHarness::~GameHarness() = default;

// Day and month names come from fixed tables, so the text does not depend on the locale.
// DayOfWeek() counts from Sunday as 0, and months count from 1, hence the minus one.
std::string GameHarness::HttpDate(engine::DateTime utc) {
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.DayOfWeek()], utc.Day(),
                months[utc.Month() - 1], utc.Year(), utc.Hour(), utc.Minute(), utc.Second());
  return text;
}

bool GameHarness::BootToLoadComplete(double maxSeconds) {
  if (!catalog().Has("Main")) {
    engine::Debug::LogWarning("GameHarness: no \"Main\" scene is registered; nothing to boot");
    return false;
  }
  // Any request of the boot is taken for the reference-time request; a test scripts others itself.
  http().RespondTo("", {200, {{"date", HttpDate(deviceUtcAtStart_)}}, ""});
  auto scene = engine::Assets::LoadSceneAsync("Main");
  if (!StepUntil([&] { return scene.IsDone(); }, maxSeconds)) return false;
  if (scene.Status() != engine::AsyncStatus::Succeeded) {
    engine::Debug::LogWarning("GameHarness: the \"Main\" scene failed to load");
    return false;
  }
  // With no `loadComplete` to ask, completion cannot be known: one frame runs and the answer is
  // false.
  if (!loadComplete) {
    Step();
    return false;
  }
  // The limit starts anew here, so a slow boot can take up to twice `maxSeconds`.
  return StepUntil(loadComplete, maxSeconds);
}
