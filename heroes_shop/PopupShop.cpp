#include "heroes_shop/PopupShop.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

std::vector<engine::Transform*> PopupShop::GetBtnPos() const {
  std::vector<engine::Transform*> list;
  for (const auto& button : gachaBtns)
    if (engine::Transform* t = button.get()) list.push_back(t);
  return list;
}

void PopupShop::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupShop",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupShop>();
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, {});
        // The hero draw: one draw and ten draws.
        using Kestovar::SharedPopups;
        engine::GameObject& content = parts.content ? *parts.content : root;
        engine::GameObject& gacha = SharedPopups::AddBox(content, "HeroGacha", {0, 200}, {800, 400});
        engine::ui::Button& one = SharedPopups::AddButton(gacha, "DrawOneBtn", {-200, -120}, {340, 110});
        engine::ui::Button& ten = SharedPopups::AddButton(gacha, "DrawTenBtn", {200, -120}, {340, 110});
        popup.gachaBtns = {&one.transform(), &ten.transform()};
      },
      true);
}
