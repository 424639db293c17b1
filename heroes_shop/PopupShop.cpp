#include "heroes_shop/PopupShop.h"

#include <string>

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "heroes_shop/ShopComponentCurrency.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

void PopupShop::OnEnable() {
  UIBase::OnEnable();
  // The panels count down only while active, so they are refreshed once the screen is.
  UpdateShopItem();
}

void PopupShop::UpdateShopItem() {
  if (auto* pack = heroPack.get()) pack->Init();
  if (auto* page = currency.get()) page->Init();
}

std::vector<engine::Transform*> PopupShop::GetBtnPos() const {
  std::vector<engine::Transform*> list;
  for (const auto& button : gachaBtns)
    if (engine::Transform* t = button.get()) list.push_back(t);
  return list;
}

void PopupShop::ShowSection(int section) {
  if (auto* pack = heroPack.get()) pack->gameObject().SetActive(section == 0);
  if (auto* page = currency.get()) page->gameObject().SetActive(section == 1);
  if (section == 0)
    if (auto* pack = heroPack.get()) pack->Init();
}

void PopupShop::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupShop",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupShop>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {1040, 1500};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        popup.heroPack = &ShopContentsHeroPack::Build(content);
        for (const auto& panel : popup.heroPack->components)
          for (engine::Transform* t : panel->GetBtnPos()) popup.gachaBtns.emplace_back(t);
        popup.currency = &ShopContentsCurrency::Build(content, 3);
        popup.currency->gameObject().SetActive(false);
        // The tabs show what they lead to: a hero ticket and a gem.
        engine::ui::Button& heroTab = SharedPopups::AddButton(content, "HeroTab", {-150, 680}, {260, 90});
        SharedPopups::AddImage(heroTab.gameObject(), "Icon", {0, 0}, {64, 64})
            .sprite(ProjectUtility::GetItemImg(static_cast<int>(Kestovar::Config::ItemID::NormalTicket)));
        engine::ui::Button& gemTab = SharedPopups::AddButton(content, "CurrencyTab", {150, 680}, {260, 90});
        SharedPopups::AddImage(gemTab.gameObject(), "Icon", {0, 0}, {64, 64})
            .sprite(ProjectUtility::GetRewardIconImg(Kestovar::Config::RewardType::Currency,
                                                     static_cast<int>(Kestovar::Config::CurrencyID::Cash)));
        engine::Ref<PopupShop> self(&popup);
        heroTab.onClick.AddListener([self] {
          if (self) self->ShowSection(0);
        });
        gemTab.onClick.AddListener([self] {
          if (self) self->ShowSection(1);
        });
      },
      true);
}
