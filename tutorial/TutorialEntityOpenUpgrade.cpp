#include "tutorial/TutorialEntityOpenUpgrade.h"

#include "core/GameRoot.h"
#include "screens/HUDBottom.h"
#include "screens/PageIngame.h"
#include "tutorial/TutorialScene.h"

void TutorialEntityOpenUpgrade::StartEntity() {
  TutorialEntity::StartEntity();
  if (HUDBottom* bottom = Kestovar::TutorialScene::Bottom()) {
    if (PageIngame* page = bottom->IngameUI()) {
      switch (btype) {
        case OpenBottomBtnType::Upgrade: page->OpenUpgrade(); break;
        case OpenBottomBtnType::Lab: page->OpenLab(); break;
      }
    }
  }
  GameRoot* root = GameRoot::Instance();
  if (delay <= 0 || !root) {
    Done();
    return;
  }
  engine::Ref<TutorialEntityOpenUpgrade> self(this);
  root->WaitTimeAndCallback(delay, [self] {
    if (TutorialEntityOpenUpgrade* step = self.get()) step->Done();
  });
}
