#include "village/PopupEraUpgradeStart.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupEraUpgradeStart::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupEraUpgradeStart",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupEraUpgradeStart>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
