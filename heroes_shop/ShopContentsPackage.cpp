/*
 * Presents single package offers in three independent ways. The shop section fills its card with
 * the package index ShopSystem currently holds and switches off the package notification, the
 * banner opens PopupPackage for its own index, and the frame shows just what its caller passes in.
 */
#include "heroes_shop/ShopContentsPackage.h"

#include <string>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/NotificationCategory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupPackage.h"
#include "heroes_shop/ShopComponentPackage.h"
#include "heroes_shop/ShopSystem.h"
#include "progression/GameNotificationSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"

void ShopContentsPackage::Init() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  if (ShopComponentPackage* card = ComponentTemplate.get()) {
    // Set with the popup flag off, so a tap on this card opens the package popup instead of
    // buying.
    card->Set(root->ShopSystem().CurPackageIdx.Value(), false, {});
    card->gameObject().SetActive(true);
  }
  if (auto* entry = root->GameNotification().GetData(NotificationCategory::Package, -1, -1))
    entry->on.Value(false);
}

// ---- the banner

void GachaPackageBanner::Awake() {
  engine::Ref<GachaPackageBanner> self(this);
  if (auto* button = gameObject().GetComponent<engine::ui::Button>())
    button->onClick.AddListener([self] {
      if (self) self->OnClickPurchase();
    });
}

// Clears rather than disposes, since a disabled banner can be enabled again; disposal waits for
// OnDestroy.
void GachaPackageBanner::OnDisable() {
  disposables.Clear();
}

void GachaPackageBanner::OnDestroy() {
  disposables.Dispose();
}

void GachaPackageBanner::OnClickPurchase() {
  Kestovar::UISystem* ui = Kestovar::SharedPopups::ManagerOf(*this);
  if (!ui) return;
  // Copied so that the popup's setup doesn't reach back into the banner.
  const int idx = packageIdx;
  ui->OpenUI<PopupPackage>([idx](PopupPackage& popup) { popup.Set(idx); }, [] {});
}

void GachaPackageBanner::ChangeValue(double remaining) {
  // Zero still counts as running: 0 keeps the banner, -0.5 removes it.
  if (remaining >= 0) return;
  disposables.Clear();
  gameObject().SetActive(false);
}

// ---- the frame

void PackageFrame::Set(int type, int idx, const std::shared_ptr<engine::Sprite>& background, int price,
                       const std::shared_ptr<engine::Sprite>& rewardSprite) {
  if (auto* image = CardBg.get()) image->sprite(background);
  if (auto* t = Price.get()) t->text(std::to_string(price));
  if (auto* image = Reward_Value.get()) image->sprite(rewardSprite);
  rewardType = type;
  rewardidx = idx;
  const std::string name = ProjectUtility::GetRewardString(type, idx);
  if (auto* t = PackageName.get()) t->text(name);
  if (auto* t = PopupPackageBottomName.get()) t->text(name);
}
