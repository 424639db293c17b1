#include "tutorial/maps/TutorialMaps.h"

namespace Kestovar {

// Not written yet: registers nothing, so the placeholder map stands under this address.
void RegisterTutorialMap2(engine::AssetCatalog&) {}

}  // namespace Kestovar
