#include "core/GameStart.h"

#include "core/Animations.h"
#include "core/Config.h"
#include "core/GameEntry.h"
#include "core/GameRoot.h"
#include "core/Materials.h"
#include "core/SoundPlayer.h"
#include "data/tables/Tables.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

void GameStart::Start() {
  GameRoot::Load();
}

void GameStart::RegisterAssets(engine::AssetCatalog& catalog, const std::string& assetsFolder,
                               const Kestovar::GameEntries& entries) {
  for (const Kestovar::GameEntry& entry : entries.folders)
    if (entry.registerAssets) entry.registerAssets(catalog, assetsFolder);
  GameRoot::RegisterAssets(catalog, entries);
  catalog.RegisterScene(
      "Main", [](engine::Scene&) { engine::GameObject::Create("GameStart")->AddComponent<GameStart>(); });
  // The mode scenes come with the village and the tutorial; until then an empty scene stands in.
  for (const char* scene : {"InGameTycoon", "TutorialScene"})
    if (!catalog.Has(scene)) catalog.RegisterScene(scene, [](engine::Scene&) {});
}

void GameStart::PreloadStartUpAssets(engine::AssetCatalog& catalog) {
  // The tables take longest: they go first, on a worker of their own, while the second reads the
  // registries in the order the start-up creates them.
  catalog.Preload({engine::ShortTypeName<Kestovar::Tables>(), engine::ShortTypeName<Kestovar::Animations>(),
                   engine::ShortTypeName<Kestovar::Materials>(),
                   engine::ShortTypeName<Kestovar::SoundPlayer>(),
                   engine::ShortTypeName<Kestovar::Config>()});
}
