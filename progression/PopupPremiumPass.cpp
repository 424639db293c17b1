#include "progression/PopupPremiumPass.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupPremiumPass::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupPremiumPass",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupPremiumPass>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
