#include "village/PopupEraUpgradeInfo.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupEraUpgradeInfo::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupEraUpgradeInfo",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupEraUpgradeInfo>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
