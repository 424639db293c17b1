#include "tutorial/TutorialEntityWaitGachaAni.h"

#include "heroes_shop/PopupGachaHero.h"
#include "heroes_shop/PopupShop.h"
#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"

namespace Scene = Kestovar::TutorialScene;

void TutorialEntityWaitGachaAni::StartEntity() {
  TutorialEntity::StartEntity();
  StartCoroutine(FindPopup());
}

engine::Routine TutorialEntityWaitGachaAni::FindPopup() {
  while (true) {
    Kestovar::UISystem* ui = Scene::UI();
    if (PopupGachaHero* found = ui ? ui->GetUI<PopupGachaHero>() : nullptr) {
      popup = found;
      break;
    }
    co_await engine::NextFrame{};
  }
  engine::Ref<TutorialEntityWaitGachaAni> self(this);
  popup->OnBottomShowAfter = [self] {
    if (Kestovar::UISystem* ui = Scene::UI())
      if (PopupShop* shop = ui->GetUI<PopupShop>()) shop->Hide();
    if (TutorialEntityWaitGachaAni* step = self.get()) step->Done();
  };
}
