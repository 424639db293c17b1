#include "tutorial/TutorialEntityOpenUpgrade.h"

#include "screens/HUDBottom.h"
#include "screens/PageIngame.h"
#include "tutorial/TutorialScene.h"

void TutorialEntityOpenUpgrade::StartEntity() {
  TutorialEntity::StartEntity();
  if (HUDBottom* bottom = Kestovar::TutorialScene::Bottom()) {
    if (PageIngame* page = bottom->IngameUI()) {
      switch (btype) {
        case OpenBottomBtnType::Upgrade:
          page->OpenUpgrade();
          break;
        case OpenBottomBtnType::Lab:
          page->OpenLab();
          break;
      }
    }
  }
  if (delay <= 0) {
    Done();
    return;
  }
  StartCoroutine(Wait());
}

engine::Routine TutorialEntityOpenUpgrade::Wait() {
  // Game time: the wait stands still while the time scale is 0, as the root's timed callbacks do.
  co_await engine::WaitForSeconds{delay};
  Done();
}
