#pragma once
#include <string>

namespace engine {
class AssetCatalog;
}

namespace Kestovar::VillageEntry {

// The templates of the world-canvas widgets and the popup of the village's production values.
void RegisterWorldWidgets(engine::AssetCatalog& catalog, const std::string& assetsFolder);

}  // namespace Kestovar::VillageEntry
