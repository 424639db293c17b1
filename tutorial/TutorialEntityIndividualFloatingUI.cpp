/*
 * Maps floatingUIType to the widget class whose container is switched to value, then finishes in
 * the same call, even without a UI system. The container is picked by a template argument, so each
 * kind that has one needs its own case.
 */
#include "tutorial/TutorialEntityIndividualFloatingUI.h"

#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"
#include "village/InGameProgress.h"
#include "village/InGameStoreMoneyRoot.h"
#include "village/InGameStoreMoneyStatic.h"

void TutorialEntityIndividualFloatingUI::StartEntity() {
  TutorialEntity::StartEntity();
  if (Kestovar::UISystem* ui = Kestovar::TutorialScene::UI()) {
    switch (floatingUIType) {
      case FloatingUIType::ProgressUI:
        ui->SetFloatingUIActive<InGameProgress>(value);
        break;
      case FloatingUIType::StoreMoneyClaw:
        ui->SetFloatingUIActive<InGameStoreMoneyStatic>(value);
        break;
      case FloatingUIType::StoreMoney:
        ui->SetFloatingUIActive<InGameStoreMoneyRoot>(value);
        break;
      case FloatingUIType::FacilityAdd:
        break;
    }
  }
  Done();
}
