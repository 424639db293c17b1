/*
 * Switches the stage's tutorial fire and era-up dim off, then drops the undo entries under their
 * keys; it completes even without a stage.
 */
#include "tutorial/TutorialEntitiyFireInit.h"

#include "tutorial/TutorialScene.h"
#include "village/InGameFire.h"
#include "village/InGameStage.h"

void TutorialEntitiyFireInit::StartEntity() {
  TutorialEntity::StartEntity();
  namespace Scene = Kestovar::TutorialScene;
  if (InGameStage* stage = Scene::Stage()) {
    if (InGameFire* fire = stage->ingameFire.get()) fire->TutorialFireSet(false);
    stage->SetEraUpDim(false, false);
  }
  ClearUndo(Scene::kFireFullKey);
  ClearUndo(Scene::kEraUpDimKey);
  Done();
}
