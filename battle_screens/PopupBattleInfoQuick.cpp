#include "battle_screens/PopupBattleInfoQuick.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupBattleInfoQuick::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBattleInfoQuick",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupBattleInfoQuick>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
