#include "progression/PopupQuestDaily.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupQuestDaily::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupQuestDaily",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupQuestDaily>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
