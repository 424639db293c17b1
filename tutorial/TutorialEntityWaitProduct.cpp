/*
 * Polls the village in a coroutine, once a frame from the start, and ends the step as soon as
 * active product 0 exists.
 */
#include "tutorial/TutorialEntityWaitProduct.h"

#include "tutorial/TutorialScene.h"
#include "village/InGameTycoon.h"

void TutorialEntityWaitProduct::StartEntity() {
  TutorialEntity::StartEntity();
  igt = Kestovar::TutorialScene::Village();
  StartCoroutine(Watch());
}

engine::Routine TutorialEntityWaitProduct::Watch() {
  while (true) {
    if (InGameTycoon* village = igt.get(); village && village->GetActiveProduct(0)) break;
    co_await engine::NextFrame{};
  }
  Done();
}
