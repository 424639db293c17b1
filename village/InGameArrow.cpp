/*
 * Registers the arrow's template: the component on the root and one image filling a 96 by 96 look.
 * The sprite is set only if the configuration exists when the template is built.
 */
#include "village/InGameArrow.h"

#include "core/Config.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/popups/SharedPopups.h"

void InGameArrow::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameArrow",
      [](engine::GameObject& root) {
        root.AddComponent<InGameArrow>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 96, 96);
        auto& arrow = Kestovar::SharedPopups::AddImage(look, "Arrow", {0, 0}, {96, 96});
        if (auto* config = Kestovar::Config::Instance())
          arrow.sprite(config->GetIngameImg("Ingame_Arrow_Focus"));
      },
      true);
}
