#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/render/IRenderer.h"

namespace engine {

struct EngineConfig {
  int screenWidth = 1080, screenHeight = 1920;  // pixels, portrait phone
  std::string dataFolder;                        // the player's files
  std::string assetsFolder;                      // authored content
  Platform platform = Platform::Android;
  std::string version = "1.0.0";
  int targetFrameRate = 60;
  std::unique_ptr<IRenderer> renderer;  // HeadlessRenderer when empty
  std::uint32_t randomSeed = 0;         // 0: seeded from the device clock
  std::string deviceModel = "Desktop";
  bool mousePresent = false;
};

}  // namespace engine
