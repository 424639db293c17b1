#include "core/GameStart.h"

#include "core/CoreAssets.h"
#include "core/EffectAssets.h"
#include "core/GameRoot.h"
#include "core/GoodEffect.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "screens/PageIntroFirst.h"
#include "screens/PopupDimFadeInOut.h"
#include "tutorial/TutorialAssets.h"
#include "ui/SharedPopups.h"

void GameStart::Start() { GameRoot::Load(); }

void GameStart::RegisterAssets(engine::AssetCatalog& catalog, const std::string& assetsFolder) {
  CoreAssets::RegisterAssets(catalog, assetsFolder);
  EffectAssets::RegisterAssets(catalog);
  GoodEffect::RegisterAssets(catalog);
  GameRoot::RegisterAssets(catalog);
  PageIntroFirst::RegisterAssets(catalog);
  PopupDimFadeInOut::RegisterAssets(catalog);
  Kestovar::SharedPopups::RegisterAssets(catalog);
  Kestovar::TutorialAssets::RegisterAssets(catalog);
  catalog.RegisterScene("Main", [](engine::Scene&) { engine::GameObject::Create("GameStart")->AddComponent<GameStart>(); });
  // The mode scenes come with the village and the tutorial; until then an empty scene stands in.
  for (const char* scene : {"InGameTycoon", "TutorialScene"})
    if (!catalog.Has(scene)) catalog.RegisterScene(scene, [](engine::Scene&) {});
}
