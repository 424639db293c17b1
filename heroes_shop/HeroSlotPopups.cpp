/*
 * Shows or hides the pager's side buttons and the village page's side group together, and does
 * nothing before the root and the pager exist.
 */
#include "heroes_shop/HeroSlotPopups.h"

#include "core/GameRoot.h"
#include "screens/HUDBottom.h"
#include "screens/PageIngame.h"
#include "ui/UISystem.h"

namespace Kestovar::HeroSlotPopups {

void ShowPagerSide(bool show) {
  GameRoot* root = GameRoot::Instance();
  HUDBottom* bottom = root ? root->UISystem().GetUI<HUDBottom>() : nullptr;
  if (!bottom) return;
  bottom->SetSideBtnVisible(show);
  if (PageIngame* page = bottom->IngameUI()) page->ShowSideUI(show);
}

}  // namespace Kestovar::HeroSlotPopups
