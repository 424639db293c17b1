#pragma once
#include <string>
#include <vector>

namespace engine {
class AssetCatalog;
}
class GameRoot;

// How a folder of the game joins the run. Core knows no folder above it: each folder offers one
// entry (village/VillageEntry, ui/UIEntry, ...) and the app lists them all (app/GameEntries), the
// only place that knows every folder. The start-up calls the parts of the entries in list order.

namespace Kestovar {

// One system as the root makes it: its name (the root reports "new " + name once it is made) and
// the function that makes it and installs it into the root (GameRoot::Make).
struct SystemEntry {
  const char* name = "";
  void (*make)(GameRoot& root) = nullptr;
};

// One folder's part of the game. Any part may be empty.
struct GameEntry {
  const char* folder = "";
  // Its templates, scenes and registries under their addresses.
  void (*registerAssets)(engine::AssetCatalog& catalog, const std::string& assetsFolder) = nullptr;
  // Its objects on the root template, built once the template has its canvases.
  void (*buildRoot)(GameRoot& root) = nullptr;
  // Connects its systems and screens to the root once every system is made: the hooks of core it
  // fills and the named actions it performs for the start-up and the frame work.
  void (*installHooks)(GameRoot& root) = nullptr;
};

// The game as the start-up puts it together.
struct GameEntries {
  // Assets, root objects and hooks run folder by folder in this order.
  std::vector<GameEntry> folders;
  // Made in this order: a system may use the ones made before it.
  std::vector<SystemEntry> systems;
};

}  // namespace Kestovar
