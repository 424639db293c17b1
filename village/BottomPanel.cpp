/*
 * Brackets a panel's hide between BeginHide and EndHide. The panel owns the held action and the
 * hiding flag and passes the same two to both calls.
 */
#include "village/BottomPanel.h"

#include <utility>

#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "data/tables/SingletonScriptableObject.h"
#include "screens/HUDBottom.h"
#include "screens/PageIngame.h"
#include "ui/UIBase.h"
#include "ui/UISystem.h"

namespace Kestovar::BottomPanel {

bool BeginHide(UIBase& panel, std::function<void()>& hideEvent, bool& hiding) {
  if (hiding) return false;
  hiding = true;
  // Only a set action is taken over: a panel hidden again after a cancelled hide keeps the one it
  // holds.
  if (panel.OnUIHide) {
    hideEvent = std::move(panel.OnUIHide);
    // A moved-from std::function has an unspecified value, so it is emptied here; otherwise a
    // later hide could take the old action again.
    panel.OnUIHide = nullptr;
  }
  if (UISystem* ui = panel.Manager()) {
    ui->RemoveOpenPopupList(&panel);
  } else if (auto* root = GameRoot::Instance()) {
    root->UISystem().RemoveOpenPopupList(&panel);
  }
  return true;
}

void EndHide(std::function<void()>& hideEvent, bool& hiding) {
  // The flag falls before the action runs, so an action that hides the panel again is not turned
  // away by BeginHide.
  hiding = false;
  UIBase::InvokeOnce(hideEvent);
}

void ShowPagerSide(bool show) {
  auto* root = GameRoot::Instance();
  HUDBottom* bottom = root ? root->UISystem().GetUI<HUDBottom>() : nullptr;
  if (!bottom) return;
  bottom->SetSideBtnVisible(show);
  if (PageIngame* page = bottom->IngameUI()) page->ShowSideUI(show);
}

void PlayClick() {
  if (auto* sound = SingletonScriptableObject<SoundPlayer>::Instance())
    sound->PlaySound("ui_vorel_basic_btn");
}

}  // namespace Kestovar::BottomPanel
