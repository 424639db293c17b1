#include "heroes_shop/PopupShop.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupShop::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupShop",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupShop>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
