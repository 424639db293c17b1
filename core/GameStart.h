#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AssetCatalog;
}

// The boot component of the start scene "Main": when it starts, the root object is loaded.
class GameStart : public engine::Component {
 public:
  void Start() override;

  // Registers everything the game loads by address: the registries and tables, the root template,
  // the start scene, the screens and effects, and stand-in scenes for the game modes not built yet.
  static void RegisterAssets(engine::AssetCatalog& catalog, const std::string& assetsFolder);
};
