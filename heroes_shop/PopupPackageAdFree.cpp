#include "heroes_shop/PopupPackageAdFree.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupPackageAdFree::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupPackageAdFree",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupPackageAdFree>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
