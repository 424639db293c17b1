/*
 * Turns the tutorial price of the buy-all button off, drops the undo kept for it, and then polls
 * the village ground once a frame until enough units stand on it.
 */
#include "tutorial/TutorialEntityWaitUnitMove.h"

#include "tutorial/TutorialScene.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameStage.h"

namespace Scene = Kestovar::TutorialScene;

void TutorialEntityWaitUnitMove::StartEntity() {
  TutorialEntity::StartEntity();
  if (InGameStage* stage = Scene::Stage()) end = stage->barracksEnd;
  InGameAllUnitBuyUI::TutorialPrice = false;
  ClearUndo(Scene::kFreeUnitBuyKey);
  StartCoroutine(Watch());
}

engine::Routine TutorialEntityWaitUnitMove::Watch() {
  while (true) {
    // At least, not exactly: several units may arrive between two checks.
    if (InGameBarracksEnd* ground = end.get(); ground && ground->GroundUnitCount() >= unitCount) break;
    co_await engine::NextFrame{};
  }
  Done();
}
