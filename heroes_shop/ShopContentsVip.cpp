/*
 * Offers the ad-free purchase as a shop section and shows the price of a ShopVip row in a popup.
 * ShopContentsVip keeps no state of its own: it reads ownership from ShopSystem each time it
 * refreshes, choosing between the purchase button and the applied mark. PopupVIP passes its index
 * on to the ShopComponentVip that its registered template builds inside it.
 */
#include "heroes_shop/ShopContentsVip.h"

#include <string>

#include "core/GameRoot.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/ShopVip.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupPackageAdFree.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {
// Without a game root the player counts as not owning it, so the offer stays visible.
bool AdsFree() {
  GameRoot* root = GameRoot::Instance();
  return root && root->ShopSystem().IsAdsFree.Value();
}
}  // namespace

// The price and sale tag are filled once here; only the owned state is refreshed later.
void ShopContentsVip::Awake() {
  PopupPackageAdFree::ShowOffer(CurrencyPriceText.get(), SaleObj.get(), SaleText.get());
  engine::Ref<ShopContentsVip> self(this);
  if (auto* b = PurchaseBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickPurchase();
    });
  UpdateBtn();
}

// The one place that hides the whole section. After a purchase UpdateBtn just swaps the button,
// and the section itself goes at the next Init.
void ShopContentsVip::Init() {
  UpdateBtn();
  gameObject().SetActive(!AdsFree());
}

// Both widgets are built at the same position, so they are switched as opposites and never show
// together.
void ShopContentsVip::UpdateBtn() {
  const bool owned = AdsFree();
  Kestovar::Utility::SetActiveCheck(ApplyBtn.get(), owned);
  if (auto* b = PurchaseBtn.get()) b->gameObject().SetActive(!owned);
}

void ShopContentsVip::OnClickPurchase() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  if (Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this)) ui->OpenUI<PopupPackageAdFree>();
  engine::Ref<ShopContentsVip> self(this);
  root->ShopSystem().InappPurchase(ShopSystem::StarterProductId, PopupPackageAdFree::adfreeTableIdx,
                                   InAppPurchaseLocation::shop, [self] {
                                     // The section may be gone when the purchase ends, so its
                                     // refresh is conditional, while the follow-up that belongs to
                                     // the purchase runs either way.
                                     if (self) self->UpdateBtn();
                                     PopupPackageAdFree::AfterPurchase();
                                   });
}

ShopContentsVip& ShopContentsVip::Build(engine::GameObject& parent) {
  // Built outside a template too: the components wake once their references are set.
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, "ShopContentsVip", {0, 0}, {1000, 360});
  box.AddComponent<engine::ui::Image>().color({0.2f, 0.3f, 0.26f, 1});
  auto& vip = box.AddComponent<ShopContentsVip>();
  engine::ui::Text* label = nullptr;
  vip.PurchaseBtn = &SharedPopups::AddButton(box, "PurchaseBtn", {280, -80}, {320, 110}, &label);
  vip.CurrencyPriceText = label;
  vip.ApplyBtn = &SharedPopups::AddImage(box, "ApplyBtn", {280, -80}, {320, 110}).gameObject();
  vip.ApplyBtn->GetComponent<engine::ui::Image>()->color({0.3f, 0.3f, 0.3f, 1});
  // Starts hidden; UpdateBtn sets the real state when the section wakes.
  vip.ApplyBtn->SetActive(false);
  vip.SaleObj = &SharedPopups::AddImage(box, "SaleTag", {380, 120}, {160, 60}).gameObject();
  vip.SaleObj->GetComponent<engine::ui::Image>()->color({0.85f, 0.2f, 0.2f, 1});
  vip.SaleText = &SharedPopups::AddText(*vip.SaleObj, "SaleText", {0, 0}, {160, 60}, 26);
  return vip;
}

// ---- the VIP row

void ShopComponentVip::Awake() {
  engine::Ref<ShopComponentVip> self(this);
  if (auto* b = btn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnPurchase();
    });
}

// The index is kept even when no row matches; the price text then stays as it was.
void ShopComponentVip::Set(int idx) {
  tableIdx = idx;
  auto table = PlayerContext::Table<Kestovar::ShopVip>();
  auto row = table ? table->GetData(idx) : nullptr;
  if (!row) return;
  if (auto* t = textPrice.get()) t->text(std::to_string(row->price()));
}

// Besides the row, this sets the location to popup, so the component no longer carries whatever
// location it had before.
void PopupVIP::Set(int tableIdx) {
  if (ShopComponentVip* component = vip.get()) {
    component->Set(tableIdx);
    component->location = InAppPurchaseLocation::popup;
  }
}

// The builder works only on the root it is given and captures nothing, so it doesn't depend on
// anything outliving this call.
void PopupVIP::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupVIP",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupVIP>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {860, 700};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& box =
            SharedPopups::AddBox(*parts.content, "ShopComponentVip", {0, 0}, {800, 500});
        auto& vip = box.AddComponent<ShopComponentVip>();
        engine::ui::Text* label = nullptr;
        vip.btn = &SharedPopups::AddButton(box, "Btn", {0, -160}, {320, 110}, &label);
        vip.textPrice = label;
        vip.applying = &SharedPopups::AddBox(box, "Applying", {0, 100}, {300, 60});
        vip.applying->SetActive(false);
        // Set reaches the row through this reference and does nothing without it.
        popup.vip = &vip;
      },
      true);
}
