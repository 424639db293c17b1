#pragma once
#include <string>

namespace engine::detail {

// The player's data folder and the authored content folder of this run (set by the engine from its config).
void SetDataFolder(std::string path);
const std::string& DataFolder();
void SetAssetsFolder(std::string path);
const std::string& AssetsFolder();

}  // namespace engine::detail
