#include "screens/HUDQuest.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void HUDQuest::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "HUDQuest",
      [](engine::GameObject& root) {
        auto& hud = root.AddComponent<HUDQuest>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, hud, Kestovar::UIBaseType::Page, false);
      },
      true);
}
