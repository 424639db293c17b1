#include "battle_screens/PopupDungeon.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupDungeon::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupDungeon",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupDungeon>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
