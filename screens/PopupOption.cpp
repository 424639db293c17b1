#include "screens/PopupOption.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupOption::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupOption",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupOption>();
        Kestovar::PopupTemplateBuilder::Build(root, popup, {});
      },
      true);
}
