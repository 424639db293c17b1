#include "screens/HUD.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void HUD::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "HUD",
      [](engine::GameObject& root) {
        auto& hud = root.AddComponent<HUD>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, hud, Kestovar::UIBaseType::Page, false);
      },
      true);
}
