/*
 * Closes the popups, picks the next package on sale, stores its order in the preferences and opens
 * the offer for it. Completion normally comes from the popup's after-hide hook, which also marks
 * the icons; with no package or no screen manager the step completes inside StartEntity.
 */
#include "tutorial/TutorialEntitiyPackageOpen.h"

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/Utility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/ShopData.h"
#include "data/player/TimeSystem.h"
#include "data/tables/ShopPackage.h"
#include "data/tables/ShopPackageExtention.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "heroes_shop/PopupPackage.h"
#include "heroes_shop/ShopSystem.h"
#include "tutorial/TutorialScene.h"
#include "ui/UIBase.h"
#include "ui/UISystem.h"

namespace Scene = Kestovar::TutorialScene;

void TutorialEntitiyPackageOpen::StartEntity() {
  TutorialEntity::StartEntity();
  Kestovar::UISystem* ui = Scene::UI();
  if (ui) ui->ClosePopupAll();
  auto table = Kestovar::PlayerContext::Table<Kestovar::ShopPackage>();
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  ShopData* shop = mode ? mode->ShopData().get() : nullptr;
  auto next = table && shop
                  ? Kestovar::ShopPackageExtention::GetNextPackage(*table, 0, *shop, TimeSystem::GetCurTime())
                  : nullptr;
  // Also taken when the package table or the player's shop data is absent, since next is then
  // null.
  if (!next) {
    // Nothing on sale: there is no offer to show, and the rotation keeps the order it had.
    KvLog::LogWarning("TutorialEntitiyPackageOpen: no package is on sale; the step ends");
    Done();
    return;
  }
  engine::Preferences::SetInt(ShopSystem::ShopPackageOrderKey, next->order());
  if (!ui) {
    Done();
    return;
  }
  const int idx = next->idx();
  // The hook may fire after the step is gone, so it captures a reference that can read as none
  // instead of a bare this.
  engine::Ref<TutorialEntitiyPackageOpen> self(this);
  ui->OpenUI<PopupPackage>([self, idx](PopupPackage& popup) {
    popup.Set(idx);
    Kestovar::UIBase::AddHook(popup.OnUIHideAfter, [self] {
      if (TutorialEntitiyPackageOpen* step = self.get()) {
        step->MarkCurrentPackage();
        step->Done();
      }
    });
  });
}

// Reads the package that is current when the offer has hidden, not the idx that was offered.
void TutorialEntitiyPackageOpen::MarkCurrentPackage() {
  GameRoot* root = GameRoot::Instance();
  auto table = Kestovar::PlayerContext::Table<Kestovar::ShopPackage>();
  ShopSystem* shopSystem = root ? root->Find<ShopSystem>() : nullptr;
  auto row = table && shopSystem ? table->GetData(shopSystem->CurPackageIdx.Value()) : nullptr;
  if (!row) return;
  // Order 2 shows icon 1 and hides the others; an order beyond the icon count hides them all.
  for (size_t i = 0; i < packageIcons.size(); ++i)
    Kestovar::Utility::SetActiveCheck(packageIcons[i].get(), row->order() == static_cast<int>(i) + 1);
}
