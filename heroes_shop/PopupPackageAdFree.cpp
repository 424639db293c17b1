/*
 * Sells the ads-free package and holds the game still while the offer is up. OnShowBefore saves
 * the time scale and stops the clock, and whichever of OnHideAfter and OnDisable comes first
 * restores it, with timeStopped_ telling them whether there is anything to restore. ShowOffer and
 * AfterPurchase are static, so another view of the same offer can use them without this popup.
 */
#include "heroes_shop/PopupPackageAdFree.h"

#include <string>

#include "battle_screens/PageBattle.h"
#include "core/GameRoot.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/ShopPackage.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupShop.h"
#include "heroes_shop/ShopSystem.h"
#include "screens/HudRight.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

void PopupPackageAdFree::ShowOffer(engine::ui::Text* price, engine::GameObject* saleObj,
                                   engine::ui::Text* saleText) {
  auto table = PlayerContext::Table<Kestovar::ShopPackage>();
  auto row = table ? table->GetData(adfreeTableIdx) : nullptr;
  // Without the row the layout's own texts stay.
  if (!row) return;
  if (price) price->text(std::to_string(row->price()));
  // A tag of 0 or less hides the badge and leaves its text alone; a tag of 30 shows it and puts 30
  // into the format.
  Kestovar::Utility::SetActiveCheck(saleObj, row->sale_tag() > 0);
  if (saleText && row->sale_tag() > 0)
    saleText->text(SharedPopups::Format("str_cost_sale_rate_2", row->sale_tag()));
}

void PopupPackageAdFree::AfterPurchase() {
  // An ads-free battle starts at the faster speed.
  engine::Preferences::SetInt("saveKeyBattleSpeed", 1);
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  if (auto* right = root->UISystem().GetUI<HudRight>())
    if (right->gameObject().activeInHierarchy()) right->UpdateADFree();
}

void PopupPackageAdFree::Awake() {
  UIBase::Awake();
  // Filled once here and not again at each show.
  ShowOffer(CurrencyPriceText.get(), SaleObj.get(), SaleText.get());
  engine::Ref<PopupPackageAdFree> self(this);
  if (auto* b = PurchaseBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickPurchase();
    });
}

void PopupPackageAdFree::OnShowBefore() {
  UIBase::OnShowBefore();
  // Read before the stop, or 0 would be saved as the speed to return to. For the same reason a
  // hide or disable must come between two shows.
  backupTimeScale = engine::Time::timeScale();
  // The game stands still under the offer, unless a battle page is loaded but closed: then the
  // village keeps its own time.
  GameRoot* root = GameRoot::Instance();
  PageBattle* page = root ? root->UISystem().GetUI<PageBattle>() : nullptr;
  if (page && !page->gameObject().activeInHierarchy()) return;
  engine::Time::timeScale(0);
  // Raised only after this popup has stopped the clock, so the early return above leaves nothing
  // to restore.
  timeStopped_ = true;
}

void PopupPackageAdFree::OnHideAfter() {
  UIBase::OnHideAfter();
  // A game running at 2 drops to 0 at the show and returns to 2 here. Lowering the flag keeps a
  // later OnDisable from writing that old speed over one set since.
  if (timeStopped_) engine::Time::timeScale(backupTimeScale);
  timeStopped_ = false;
}

void PopupPackageAdFree::OnDisable() {
  // Taken away without its hide (the screens unloaded), the popup still gives the game its speed back.
  if (timeStopped_) engine::Time::timeScale(backupTimeScale);
  timeStopped_ = false;
  UIBase::OnDisable();
}

void PopupPackageAdFree::OnClickPurchase() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  engine::Ref<PopupPackageAdFree> self(this);
  root->ShopSystem().InappPurchase(ShopSystem::StarterProductId, adfreeTableIdx, InAppPurchaseLocation::popup,
                                   [self] {
                                     // The popup may be gone when the purchase completes, so only
                                     // the hide depends on it; the purchase's effects and the
                                     // refresh of an open shop run either way.
                                     if (self) self->Hide();
                                     AfterPurchase();
                                     GameRoot* game = GameRoot::Instance();
                                     auto* shop = game ? game->UISystem().GetUI<PopupShop>() : nullptr;
                                     if (shop && shop->gameObject().activeInHierarchy())
                                       shop->UpdateShopItem();
                                   });
}

void PopupPackageAdFree::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupPackageAdFree",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupPackageAdFree>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {900, 800};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        engine::ui::Text* label = nullptr;
        // AddButton hands back its label, which becomes the price text, so ShowOffer writes the
        // price on the button itself.
        popup.PurchaseBtn = &SharedPopups::AddButton(content, "PurchaseBtn", {0, -260}, {360, 110}, &label);
        popup.CurrencyPriceText = label;
        popup.SaleObj = &SharedPopups::AddImage(content, "SaleTag", {300, 300}, {160, 60}).gameObject();
        popup.SaleObj->GetComponent<engine::ui::Image>()->color({0.85f, 0.2f, 0.2f, 1});
        // As a child of the tag, the text disappears with SaleObj.
        popup.SaleText = &SharedPopups::AddText(*popup.SaleObj, "SaleText", {0, 0}, {160, 60}, 26);
      },
      true);
}
