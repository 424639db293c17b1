/*
 * Shows the piggy bank offer and starts its purchase, leaving most of the work to PiggyBankParts.
 * Awake loads the table row and wires the button, Init then fills the view for its opener, and a
 * completed purchase runs Init again to refresh it. Awake has to come before Init, which can show
 * nothing without the row.
 */
#include "heroes_shop/PopupPiggyBank.h"

#include <string>

#include "core/Utility.h"
#include "data/tables/ShopPiggybank.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/HUDGoods.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

void PopupPiggyBank::Awake() {
  UIBase::Awake();
  tableData = PiggyBankParts::FirstRow();
  if (tableData) parts.Prepare(*tableData, tagText.get());
  engine::Ref<PopupPiggyBank> self(this);
  if (auto* b = parts.buyBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickPurchase();
    });
}

void PopupPiggyBank::Init(bool isShop, HUDGoods* flyTarget) {
  location = isShop ? InAppPurchaseLocation::shop : InAppPurchaseLocation::popup;
  customFlyTarget = flyTarget;
  // The location and fly target are stored even without a row, as OnClickPurchase reads both.
  if (!tableData) return;
  const int v = parts.Show(*tableData);
  // The mark appears once the shown value reaches the row's min(): with a min of 1000, 999 hides
  // it and 1000 shows it.
  Kestovar::Utility::SetActiveCheck(maxObj.get(), v >= tableData->min());
}

void PopupPiggyBank::OnClickPurchase() {
  engine::Ref<PopupPiggyBank> self(this);
  // Fixed at the click and captured by value, so the sale is reported with the right place even if
  // the popup is gone by then.
  const std::string place = location == InAppPurchaseLocation::popup ? "popup" : "shop";
  PiggyBankParts::Purchase(tableData, location, pigTrans.get(), customFlyTarget, [self, place](int gems) {
    // Passes the stored location and target back in, so the refresh changes only what is shown.
    if (self) self->Init(self->location == InAppPurchaseLocation::shop, self->customFlyTarget.get());
    PiggyBankParts::SendSold(place, gems);
  });
}

void PopupPiggyBank::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupPiggyBank",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupPiggyBank>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {900, 760};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        // A bare box without a picture: its transform is what OnClickPurchase hands to Purchase.
        popup.pigTrans = &SharedPopups::AddBox(content, "Pig", {-280, 200}, {180, 180}).transform();
        engine::GameObject& tag = SharedPopups::AddImage(content, "Tag", {300, 280}, {160, 60}).gameObject();
        tag.GetComponent<engine::ui::Image>()->color({0.85f, 0.2f, 0.2f, 1});
        popup.tagText = &SharedPopups::AddText(tag, "TagText", {0, 0}, {160, 60}, 26);
        popup.maxObj = &SharedPopups::AddImage(content, "MaxMark", {200, 150}, {120, 60}).gameObject();
        popup.maxObj->GetComponent<engine::ui::Image>()->color({1, 0.75f, 0.1f, 1});
        popup.parts.Build(content);
      },
      true);
}
