#include "tutorial/TutorialEntityWaitPageScroll.h"

#include "screens/HUDBottom.h"
#include "tutorial/TutorialScene.h"

namespace Scene = Kestovar::TutorialScene;

void TutorialEntityWaitPageScroll::StartEntity() {
  TutorialEntity::StartEntity();
  if (!pageChangeSelf) {
    StartCoroutine(PageCheck());
    return;
  }
  HUDBottom* bottom = Scene::Bottom();
  if (!bottom) {
    // Only this step could have moved the pager: nothing will end it.
    StopForMissing("no bottom pager to move");
    return;
  }
  // A move to the page the pager already shows runs its end only at some later move.
  if (!bottom->IsScrolling() && bottom->uiState == targetPage) {
    Done();
    return;
  }
  engine::Ref<TutorialEntityWaitPageScroll> self(this);
  const int page = targetPage;
  bottom->ChangePage(targetPage, smoothScroll, [self, page] {
    if (TutorialEntityWaitPageScroll* step = self.get()) step->ChangePage(page);
  });
}

void TutorialEntityWaitPageScroll::ChangePage(int) {
  Done();
}

engine::Routine TutorialEntityWaitPageScroll::PageCheck() {
  engine::Ref<HUDBottom> bottom(Scene::Bottom());
  while (true) {
    if (HUDBottom* b = bottom.get(); b && !b->IsScrolling() && b->uiState == targetPage) break;
    co_await engine::NextFrame{};
  }
  Done();
}
