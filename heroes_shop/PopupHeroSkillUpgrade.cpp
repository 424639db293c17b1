#include "heroes_shop/PopupHeroSkillUpgrade.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/PopupTemplateBuilder.h"

void PopupHeroSkillUpgrade::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupHeroSkillUpgrade",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupHeroSkillUpgrade>();
        Kestovar::PopupTemplateBuilder::Options options;
        Kestovar::PopupTemplateBuilder::Build(root, popup, options);
      },
      true);
}

void PopupHeroSkillUpgrade::Init(int hid) {
  selectedHero = hid;
}
