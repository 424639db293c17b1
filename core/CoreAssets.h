#pragma once
#include <string>

namespace engine {
class AssetCatalog;
}

namespace Kestovar {

// Registers the foundation's assets: the registries Animations, Materials, SoundPlayer, Config and
// the design tables, each under its type name, read from the assets folder when loaded.
class CoreAssets {
 public:
  static void RegisterAssets(engine::AssetCatalog& catalog, const std::string& assetsFolder);
};

}  // namespace Kestovar
