/*
 * Sets the booster popup's shared flag from startTutorial and ends at once. Switching on records
 * an undo; switching off drops that undo and does the reset itself, hiding the popup as well.
 */
#include "tutorial/TutorialEntitySetFreeBooster.h"

#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"
#include "village/PopupFarmBooster.h"

void TutorialEntitySetFreeBooster::StartEntity() {
  TutorialEntity::StartEntity();
  namespace Scene = Kestovar::TutorialScene;
  PopupFarmBooster::TutorialBooster = startTutorial;
  if (startTutorial) {
    // The undo captures nothing of the step, so it can run after the step is gone.
    RecordUndo(Scene::kFreeBoosterKey, [] {
      PopupFarmBooster::TutorialBooster = false;
      if (Kestovar::UISystem* ui = Scene::UI())
        if (PopupFarmBooster* popup = ui->GetUI<PopupFarmBooster>()) popup->Init();
    });
  } else {
    ClearUndo(Scene::kFreeBoosterKey);
    if (Kestovar::UISystem* ui = Scene::UI()) {
      if (PopupFarmBooster* popup = ui->GetUI<PopupFarmBooster>()) {
        popup->Init();
        popup->Hide();
      }
    }
  }
  Done();
}
