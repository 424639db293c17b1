#include "heroes_shop/PopupDailyShop.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupDailyShop::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupDailyShop",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupDailyShop>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
