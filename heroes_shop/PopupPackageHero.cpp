/*
 * Gathers the hero gacha panels in one popup with a gem count and a shortcut to the hero page. The
 * panels are refreshed before each show, while the gem count is driven by a subscription that
 * lasts from Awake to OnDestroy. GetBtnPos and GetInvenBtnPos give outside code the places of the
 * buttons, and both cope with parts that are not there.
 */
#include "heroes_shop/PopupPackageHero.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "screens/HUDBottom.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

void PopupPackageHero::Awake() {
  UIBase::Awake();
  engine::Ref<PopupPackageHero> self(this);
  // The count follows the gems for the popup's whole life, shown or not.
  if (auto* user = PlayerContext::UserData())
    cashWatch_ = user->Cash.Subscribe([self](int value) {
      if (self && self->textCash) self->textCash->text(std::to_string(value));
    });
  if (auto* button = invenBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OnClickInven();
    });
}

void PopupPackageHero::OnDestroy() {
  cashWatch_.Dispose();
  UIBase::OnDestroy();
}

void PopupPackageHero::OnShowBefore() {
  UIBase::OnShowBefore();
  // Done before the popup appears, so the panels do not come up with the state of the previous
  // show.
  for (auto& panel : components)
    if (ShopHeroGachaComponent* p = panel.get()) p->UpdateUI();
}

// Empty panel refs are skipped, so the list can be shorter than expected or empty. The pointers
// belong to the panels and must not be kept beyond the popup's life.
std::vector<engine::Transform*> PopupPackageHero::GetBtnPos() const {
  std::vector<engine::Transform*> list;
  // Only a first capacity: the list still grows if the panels have more buttons.
  list.reserve(4);
  for (const auto& panel : components)
    if (const ShopHeroGachaComponent* p = panel.get())
      for (engine::Transform* t : p->GetBtnPos()) list.push_back(t);
  return list;
}

engine::Vector3 PopupPackageHero::GetInvenBtnPos() const {
  const engine::ui::Button* button = invenBtn.get();
  // Without a button the answer is the origin, which a caller cannot tell from a button that
  // really stands there.
  return button ? button->transform().position() : engine::Vector3{0, 0, 0};
}

void PopupPackageHero::OnClickInven() {
  // The popup closes first and in any case; the page turn follows only if both the root and the
  // bottom bar exist.
  Hide();
  auto* root = GameRoot::Instance();
  if (auto* bottom = root ? root->UISystem().GetUI<HUDBottom>() : nullptr)
    bottom->ChangePage(static_cast<int>(HUDBottom::BottomUIState::Hero));
}

void PopupPackageHero::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupPackageHero",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupPackageHero>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {1040, 1500};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        // The order of these two calls is the order in which GetBtnPos lists the buttons.
        popup.components.emplace_back(&ShopHeroGachaComponent::Build(content, 1, 330));
        popup.components.emplace_back(&ShopHeroGachaComponent::Build(content, 2, -290));
        SharedPopups::AddImage(content, "GemIcon", {250, 680}, {56, 56})
            .sprite(ProjectUtility::GetRewardIconImg(Kestovar::Config::RewardType::Currency,
                                                     static_cast<int>(Kestovar::Config::CurrencyID::Cash)));
        popup.textCash = &SharedPopups::AddText(content, "TextCash", {380, 680}, {200, 56}, 32);
        // Leads to the hero page, so it wears the bottom bar's hero tab.
        popup.invenBtn = &SharedPopups::AddButton(content, "InvenBtn", {-350, 680}, {240, 90});
        auto& icon = SharedPopups::AddImage(popup.invenBtn->gameObject(), "Icon", {0, 0}, {80, 80});
        // Without a Config the button still works, but its icon gets no sprite.
        if (auto* config = Kestovar::Config::Instance()) icon.sprite(config->GetCommonImg("Bottom_Tab_Hero"));
      },
      true);
}
