#pragma once

namespace engine {
class AssetCatalog;
}

namespace Kestovar {

// The tutorial's templates: the nine tutorial maps, each under its address.
class TutorialAssets {
 public:
  static void RegisterAssets(engine::AssetCatalog& catalog);
};

}  // namespace Kestovar
