#include "battle_screens/PopupSubjugationInfo.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupSubjugationInfo::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupSubjugationInfo",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupSubjugationInfo>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
