/*
 * Polls the first active walker once per frame and completes when its animation check succeeds.
 */
#include "tutorial/TutorialEntityBeggarAniWait.h"

#include "tutorial/TutorialScene.h"
#include "village/InGameBeggar.h"
#include "village/InGameTycoon.h"

void TutorialEntityBeggarAniWait::StartEntity() {
  TutorialEntity::StartEntity();
  InGameTycoon* village = Kestovar::TutorialScene::Village();
  beggar = village ? village->GetActiveProduct(0) : nullptr;
  if (!beggar) {
    Done();
    return;
  }
  StartCoroutine(Watch());
}

engine::Routine TutorialEntityBeggarAniWait::Watch() {
  while (true) {
    // A walker that disappears during the wait reads as none, so the loop goes on and the step
    // keeps waiting.
    if (InGameBeggar* walker = beggar.get(); walker && walker->TutoWaitAni("Money")) break;
    co_await engine::NextFrame{};
  }
  Done();
}
