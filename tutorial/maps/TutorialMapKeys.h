#pragma once
#include <vector>

#include "data/tables/validation/AuthoredKey.h"

namespace engine {
class AssetCatalog;
}

namespace Kestovar {

// The text and sound keys the nine tutorial maps name, each with its map and step ("Tutorial_1",
// "step 3 Talk_01"), for the content check. Builds each map from the catalog (an engine must run).
std::vector<AuthoredKey> TutorialMapKeys(engine::AssetCatalog& catalog);

// The same for the maps as they ship, on an engine of its own when none runs (the command-line check
// has none).
std::vector<AuthoredKey> ShippedTutorialMapKeys();

}  // namespace Kestovar
