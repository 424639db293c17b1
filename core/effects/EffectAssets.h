#pragma once

namespace engine {
class AssetCatalog;
}

namespace Kestovar {

// Registers the template of every effect class under its address.
class EffectAssets {
 public:
  static void RegisterAssets(engine::AssetCatalog& catalog);
};

}  // namespace Kestovar
