#include "battle_screens/PopupStageChapter.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupStageChapter::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupStageChapter",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupStageChapter>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
