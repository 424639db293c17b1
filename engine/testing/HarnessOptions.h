/*
 * Holds the starting conditions of one headless test run as plain defaults, so a test sets just
 * the fields it cares about and otherwise starts from the same screen, device clock, seed and
 * frame step each time.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/system/DateTime.h"

namespace engine {
class AssetCatalog;
}

namespace engine::testing {

struct HarnessOptions {
  int screenWidth = 1080, screenHeight = 1920;
  double fixedDelta = 1.0 / 60;
  std::uint32_t seed = 12345;
  DateTime deviceUtcNow = DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  int utcOffsetMinutes = 0;
  Platform platform = Platform::Android;
  std::string version = "1.0.0";
  bool mousePresent = false;
  std::string assetsFolder;                           // empty: the test registers what it needs
  std::function<void(AssetCatalog&)> registerAssets;  // templates, scenes, registries
  bool keepDataFolder = false;
  std::string deviceModel = "Desktop";
};

}  // namespace engine::testing
