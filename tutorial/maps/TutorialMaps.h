#pragma once

namespace engine {
class AssetCatalog;
}

namespace Kestovar {

// One function per tutorial map, each in its own file tutorial/maps/TutorialMap<Key>.cpp. Each
// registers its map under its address ("Tutorial_<Key>"); TutorialAssets calls them all before it
// fills the still unwritten addresses with placeholders.
void RegisterTutorialMap1(engine::AssetCatalog& catalog);
void RegisterTutorialMap2(engine::AssetCatalog& catalog);
void RegisterTutorialMap3(engine::AssetCatalog& catalog);
void RegisterTutorialMap4(engine::AssetCatalog& catalog);
void RegisterTutorialMap5(engine::AssetCatalog& catalog);
void RegisterTutorialMap9(engine::AssetCatalog& catalog);
void RegisterTutorialMap11(engine::AssetCatalog& catalog);
void RegisterTutorialMapAdsFree(engine::AssetCatalog& catalog);
void RegisterTutorialMapStarterPack(engine::AssetCatalog& catalog);

}  // namespace Kestovar
