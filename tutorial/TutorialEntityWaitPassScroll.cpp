/*
 * Ends the step from the callback handed to the pass popup's tutorial scroll, or at once when
 * there is no screen manager or no popup to ask.
 */
#include "tutorial/TutorialEntityWaitPassScroll.h"

#include "progression/PopupPremiumPass.h"
#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"

void TutorialEntityWaitPassScroll::StartEntity() {
  TutorialEntity::StartEntity();
  Kestovar::UISystem* ui = Kestovar::TutorialScene::UI();
  PopupPremiumPass* pass = ui ? ui->GetUI<PopupPremiumPass>() : nullptr;
  if (!pass) {
    Done();
    return;
  }
  engine::Ref<TutorialEntityWaitPassScroll> self(this);
  pass->TutorialScroll([self] {
    if (TutorialEntityWaitPassScroll* step = self.get()) step->Done();
  });
}
