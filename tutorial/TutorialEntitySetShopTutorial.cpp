/*
 * Calls both button switches of the right-hand HUD with false if that HUD is there, puts the hero
 * gacha into tutorial mode and ends at once.
 */
#include "tutorial/TutorialEntitySetShopTutorial.h"

#include "heroes_shop/ShopHeroGachaComponent.h"
#include "screens/HudRight.h"
#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"

void TutorialEntitySetShopTutorial::StartEntity() {
  TutorialEntity::StartEntity();
  namespace Scene = Kestovar::TutorialScene;
  if (Kestovar::UISystem* ui = Scene::UI()) {
    if (HudRight* right = ui->GetUI<HudRight>()) {
      right->SetPiggyBtnTutorial(false);
      right->SetShopBtnTutorial(false);
    }
  }
  ShopHeroGachaComponent::TutorialMode = true;
  // The flag is static and outlasts the step, so lowering it is left to an undo.
  RecordUndo(Scene::kGachaTutorialKey, [] { ShopHeroGachaComponent::TutorialMode = false; });
  Done();
}
