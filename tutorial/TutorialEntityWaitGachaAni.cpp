#include "tutorial/TutorialEntityWaitGachaAni.h"

#include "heroes_shop/PopupGachaHero.h"
#include "heroes_shop/PopupShop.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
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
    TutorialEntityWaitGachaAni* step = self.get();
    if (!step) return;
    // The draw the gacha tutorial offered has been made: the panel took its tutorial button away
    // when it was set up, so there is nothing left for the map's end to switch off.
    if (!ShopHeroGachaComponent::TutorialMode) step->ClearUndo(Scene::kGachaTutorialKey);
    step->Done();
  };
}
