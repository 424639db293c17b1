#include "heroes_shop/PopupPiggyBank.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupPiggyBank::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupPiggyBank",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupPiggyBank>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
