/*
 * Maps the configured button type to one unlock call on the bottom pager and completes at once,
 * without waiting for the unlock to play; with no pager it only completes.
 */
#include "tutorial/TutorialEntityBottonBtnUnLock.h"

#include "screens/HUDBottom.h"
#include "tutorial/TutorialScene.h"

void TutorialEntityBottonBtnUnLock::StartEntity() {
  TutorialEntity::StartEntity();
  if (HUDBottom* bottom = Kestovar::TutorialScene::Bottom()) {
    switch (type) {
      case BottomBtnType::Farm:
        bottom->UnlockFarm();
        break;
      case BottomBtnType::Hero:
        bottom->UnlockHero();
        break;
      case BottomBtnType::Shop:
        bottom->UnlockSubjugation();
        break;
      case BottomBtnType::Stage:
        bottom->UnlockStage();
        break;
    }
  }
  Done();
}
