/*
 * Looks for the hero-upgrade popup once a frame and, when it is there, puts the step's end into
 * its onSlotStop, replacing the callback held before. The coroutine finishes there; the callback
 * does the rest.
 */
#include "tutorial/TutorialEntityWaitUpgradeSpin.h"

#include "heroes_shop/PopupHeroUpgrade.h"
#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"

void TutorialEntityWaitUpgradeSpin::StartEntity() {
  TutorialEntity::StartEntity();
  StartCoroutine(WaitProc());
}

engine::Routine TutorialEntityWaitUpgradeSpin::WaitProc() {
  PopupHeroUpgrade* popup = nullptr;
  while (true) {
    Kestovar::UISystem* ui = Kestovar::TutorialScene::UI();
    if ((popup = ui ? ui->GetUI<PopupHeroUpgrade>() : nullptr)) break;
    co_await engine::NextFrame{};
  }
  engine::Ref<TutorialEntityWaitUpgradeSpin> self(this);
  popup->onSlotStop = [self] {
    if (TutorialEntityWaitUpgradeSpin* step = self.get()) step->Done();
  };
}
