/*
 * Presents one shop package on a ShopComponentPackage card, together with the player's gem count.
 * Set fills the card and gives it a callback that hides the popup after a purchase. The gem
 * subscription spans a single showing: Show starts it and Hide ends it, with disposables as the
 * container they share.
 */
#include "heroes_shop/PopupPackage.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/NotificationCategory.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ShopComponentPackage.h"
#include "progression/GameNotificationSystem.h"
#include "screens/HUDGoods.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

void PopupPackage::Show() {
  UIBase::Show();
  // Showing the popup switches the package notification off; when the lookup gives no entry,
  // nothing changes.
  if (GameRoot* root = GameRoot::Instance())
    if (auto* entry = root->GameNotification().GetData(NotificationCategory::Package, -1, -1))
      entry->on.Value(false);
  // Cleared first, so that a second Show without a Hide in between does not leave two
  // subscriptions writing the text.
  disposables.Clear();
  if (auto* user = PlayerContext::UserData()) {
    engine::Ref<PopupPackage> self(this);
    user->Cash
        .Subscribe([self](int value) {
          if (self) self->OnChangeCash(value);
        })
        .AddTo(disposables);
  }
}

void PopupPackage::Hide() {
  disposables.Clear();
  UIBase::Hide();
}

void PopupPackage::OnDestroy() {
  // Show and Hide use Clear because the container must take the next subscription; here no further
  // one will come.
  disposables.Dispose();
  UIBase::OnDestroy();
}

void PopupPackage::OnChangeCash(int cash) {
  if (auto* t = gemText.get()) t->text(std::to_string(cash));
}

void PopupPackage::Set(int idx) {
  ShopComponentPackage* card = package.get();
  if (!card) return;
  card->gameObject().SetActive(true);
  // The card takes both targets as they are now, so GemInfo and EnergyInfo have to be assigned
  // before Set is called.
  card->gemInfo = GemInfo;
  card->energyInfo = EnergyInfo;
  engine::Ref<PopupPackage> self(this);
  card->Set(idx, true, [self] {
    if (self) self->Hide();
  });
  card->location = InAppPurchaseLocation::popup;
}

int PopupPackage::PackageIdx() const {
  const ShopComponentPackage* card = package.get();
  // A popup without a card also answers 0.
  return card ? card->packageIdx : 0;
}

void PopupPackage::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupPackage",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupPackage>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {960, 900};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        popup.package = &ShopComponentPackage::Build(content);
        if (auto* rt = popup.package->gameObject().rectTransform()) rt->anchoredPosition({0, -60});
        SharedPopups::AddImage(content, "GemIcon", {240, 380}, {56, 56})
            .sprite(ProjectUtility::GetRewardIconImg(Kestovar::Config::RewardType::Currency,
                                                     static_cast<int>(Kestovar::Config::CurrencyID::Cash)));
        popup.gemText = &SharedPopups::AddText(content, "GemText", {360, 380}, {200, 56}, 32);
      },
      true);
}
