/*
 * Moves the HUD out of a panel's way on show and puts it back on hide. Show records the groups'
 * earlier state when other popups are open, and Hide undoes only what differs from that record.
 */
#include "ui/HUDAniBase.h"

#include "core/IUIGameContext.h"
#include "ui/UISystem.h"

namespace Kestovar {

bool HUDAniBase::FirstTutorialActive() const {
  UISystem* ui = Manager();
  return ui && ui->context() && ui->context()->IsTutorialActive("1");
}

void HUDAniBase::Show() {
  UIBase::Show();
  UISystem* ui = Manager();
  if (!ui || gameObject().activeSelf() || FirstTutorialActive()) return;
  // The manager registers the panel itself only after this call.
  if (ui->GetOpenPopupCount() == 0) {
    ui->ScreenAction(showUIAni, anitype);
    ui->ScreenTopOn(true, toptype);
    return;
  }
  originAniEnalbe = ui->IsScreenAction(anitype);
  originTopEnalbe = ui->IsScreenTopOn(toptype);
  if (originAniEnalbe != showUIAni) ui->ScreenAction(showUIAni, anitype);
  if (!originTopEnalbe) ui->ScreenTopOn(true, toptype);
}

void HUDAniBase::Hide() {
  UIBase::Hide();
  UISystem* ui = Manager();
  if (!ui || FirstTutorialActive() || ui->GetOpenPopupCount() == 0) return;
  // With showUIAni false and a recorded true, the group slides back in; equal values mean Show
  // moved nothing.
  if (originAniEnalbe != showUIAni) ui->ScreenAction(originAniEnalbe, anitype);
  if (!originTopEnalbe) ui->ScreenTopOn(false, toptype);
}

}  // namespace Kestovar
