/*
 * Completes first, then hides the stage's tutorial objects and clears the undo entry under their
 * key.
 */
#include "tutorial/TutorialEntitiyOffTree.h"

#include "tutorial/TutorialScene.h"
#include "village/InGameStage.h"

void TutorialEntitiyOffTree::StartEntity() {
  TutorialEntity::StartEntity();
  namespace Scene = Kestovar::TutorialScene;
  Done();
  if (InGameStage* stage = Scene::Stage()) stage->SetVisibleTuto(false);
  ClearUndo(Scene::kTutorialObjectsKey);
}
