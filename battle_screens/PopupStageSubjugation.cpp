#include "battle_screens/PopupStageSubjugation.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupStageSubjugation::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupStageSubjugation",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupStageSubjugation>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {900, 1200};
        Kestovar::PopupTemplateBuilder::Build(root, popup, options);
      },
      true);
}
