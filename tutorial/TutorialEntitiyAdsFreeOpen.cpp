#include "tutorial/TutorialEntitiyAdsFreeOpen.h"

#include "heroes_shop/PopupPackageAdFree.h"
#include "screens/HudRight.h"
#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"

namespace Scene = Kestovar::TutorialScene;

void TutorialEntitiyAdsFreeOpen::StartEntity() {
  TutorialEntity::StartEntity();
  Kestovar::UISystem* ui = Scene::UI();
  if (!ui) return;
  if (HudRight* right = ui->GetUI<HudRight>()) right->SetAdsBtnTutorial(false);
  engine::Ref<TutorialEntity> self(this);
  ui->OpenUI<PopupPackageAdFree>([self](PopupPackageAdFree& popup) { Scene::EndOnNext(popup, false, self); });
}
