#include "heroes_shop/PopupPackageHero.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupPackageHero::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupPackageHero",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupPackageHero>();
        Kestovar::PopupTemplateBuilder::Options options;
        Kestovar::PopupTemplateBuilder::Build(root, popup, options);
      },
      true);
}
