// The HUD steps that show side buttons without an animation, and the attendance opener.
#include "core/GameRoot.h"
#include "data/player/NotificationCategory.h"
#include "progression/GameNotificationSystem.h"
#include "progression/PopupAttendanceSystem.h"
#include "screens/BottomComponent.h"
#include "screens/HUDBottom.h"
#include "screens/HUDLeft.h"
#include "tutorial/TutorialEntityOpenAttendance.h"
#include "tutorial/TutorialEntityOpenDailyQuest.h"
#include "tutorial/TutorialOpenSideButton.h"
#include "tutorial/TutorialScene.h"
#include "ui/UIBase.h"
#include "ui/UISystem.h"

namespace Scene = Kestovar::TutorialScene;

namespace {
// Null without a screen manager or when it has no HUDLeft to give, so callers test the result.
HUDLeft* Left() {
  Kestovar::UISystem* ui = Scene::UI();
  return ui ? ui->GetUI<HUDLeft>() : nullptr;
}
}  // namespace

// Shows the attendance button, then opens the popup. The step stays open until the popup's hook
// ends it or hands it to EndOnNext().
void TutorialEntityOpenAttendance::StartEntity() {
  TutorialEntity::StartEntity();
  if (HUDLeft* left = Left()) left->ShowAttendance(true);
  Kestovar::UISystem* ui = Scene::UI();
  if (!ui) {
    StopForMissing("the screen manager");
    return;
  }
  engine::Ref<TutorialEntity> self(this);
  // The popup is initialised before the step is checked, so it is filled even if the step has gone
  // by then.
  ui->OpenUI<PopupAttendanceSystem>([self](PopupAttendanceSystem& popup) {
    popup.Init();
    TutorialEntity* step = self.get();
    if (!step) return;
    // A popup without a show animation may have finished showing during its own activation, before
    // this hook: then nothing would ever end the step.
    if (popup.showPhase() == Kestovar::UIBase::ShowPhase::Shown && popup.gameObject().activeInHierarchy()) {
      step->Done();
      return;
    }
    Scene::EndOnNext(popup, true, self);
  });
}

void TutorialEntityOpenDailyQuest::StartEntity() {
  TutorialEntity::StartEntity();
  if (HUDLeft* left = Left()) left->ShowDailyQuest(true);
  Done();
}

// Unlocks the hero tab, or for other types refreshes the pass reward notification and sets the
// pass button by `show`, which can also hide it. Done() follows at once or after `delay`.
void TutorialOpenSideButton::StartEntity() {
  TutorialEntity::StartEntity();
  if (type == OpenButtonType::Hero) {
    HUDBottom* bottom = Scene::Bottom();
    BottomComponent* tab = bottom ? bottom->heroBtn.get() : nullptr;
    // With no tab, or one whose LockState() is false, there is nothing to unlock, so the step ends
    // without waiting for `delay`.
    if (!tab || !tab->LockState()) {
      Done();
      return;
    }
    bottom->UnlockHero();
  } else {
    if (GameRoot* root = GameRoot::Instance())
      if (auto* notifications = root->Find<GameNotificationSystem>())
        notifications->UpdateNotification(NotificationCategory::PassRewardGetable);
    if (HUDLeft* left = Left()) left->ShowPassBtn(show);
  }
  // The return keeps Done() for the timer. A delay of zero or less, or no GameRoot to run the
  // timer, falls through to the immediate Done() below.
  if (delay > 0) {
    engine::Ref<TutorialEntity> self(this);
    if (GameRoot* root = GameRoot::Instance()) {
      root->WaitTimeAndCallback(delay, [self] {
        if (TutorialEntity* step = self.get()) step->Done();
      });
      return;
    }
  }
  Done();
}
