#include "heroes_shop/PopupPackage.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupPackage::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupPackage",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupPackage>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
