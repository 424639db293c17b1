/*
 * Fills the gem shop popup from one currency id: the title is the name in that id's table row, and
 * the product section is asked for every group of the same id. Awake does both once, while
 * OnShowAfter hands the popup's own gem counter to the section after each show. RegisterAssets
 * builds the template and sets the references the other two methods read.
 */
#include "heroes_shop/PopupGem.h"

#include <string>

#include "data/player/PlayerContext.h"
#include "data/tables/Currency.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ShopComponentCurrency.h"
#include "screens/HUDGoods.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {
constexpr int kCurrency = 3;
}

void PopupGem::Awake() {
  UIBase::Awake();
  // Without the currency table or its row the title keeps the text it was built with.
  if (auto* text = titleText.get()) {
    auto table = PlayerContext::Table<Kestovar::Currency>();
    if (auto row = table ? table->GetData(kCurrency) : nullptr) text->text(SharedPopups::Text(row->name()));
  }
  if (component) component->SetEveryGroupOf(kCurrency);
}

void PopupGem::OnShowAfter() {
  UIBase::OnShowAfter();
  if (component) component->SetCustomHudPos(hudGemInfo.get(), nullptr);
}

void PopupGem::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupGem",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupGem>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {1040, 900};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        popup.titleText = &SharedPopups::AddText(*parts.content, "TitleText", {-250, 380}, {400, 60}, 40);
        popup.hudGemInfo = &HUDGoods::Build(*parts.content, Kestovar::ConfigEnums::CurrencyID::Cash);
        if (auto* rt = popup.hudGemInfo->gameObject().rectTransform()) rt->anchoredPosition({300, 380});
        popup.component = &ShopComponentCurrency::Build(*parts.content, -40);
      },
      true);
}
