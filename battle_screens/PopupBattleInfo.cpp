#include "battle_screens/PopupBattleInfo.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupBattleInfo::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBattleInfo",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupBattleInfo>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
