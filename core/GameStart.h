#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AssetCatalog;
}
namespace Kestovar {
struct GameEntries;
}

// The boot component of the start scene "Main": when it starts, the root object is loaded.
class GameStart : public engine::Component {
 public:
  void Start() override;

  // Registers everything the game loads by address: each entry's registries, tables, screens and
  // effects, the root template (a root made from it has the entries' systems), the start scene,
  // and stand-in scenes for the game modes not built yet.
  static void RegisterAssets(engine::AssetCatalog& catalog, const std::string& assetsFolder,
                             const Kestovar::GameEntries& entries);
  // Starts reading the registries and the tables the start-up loads on workers (AssetCatalog::Preload):
  // while the process starts and the first frames run, the files are read and parsed, and each
  // registry step of the start-up finds its registry ready.
  static void PreloadStartUpAssets(engine::AssetCatalog& catalog);
};
