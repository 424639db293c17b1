#include "village/InGameBarracksAddUI.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void InGameBarracksAddUI::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameBarracksAddUI",
      [](engine::GameObject& root) {
        root.AddComponent<InGameBarracksAddUI>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 160, 60);
        auto& plate = look.AddComponent<engine::ui::Image>();
        plate.color({0.98f, 0.85f, 0.35f, 0.9f});
      },
      true);
}
