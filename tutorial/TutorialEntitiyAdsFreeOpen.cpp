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
  if (HudRight* right = ui->GetUI<HudRight>()) {
    right->SetAdsBtnTutorial(false);
    // The reveal that follows shows the face again; a map that ends before it puts the button back
    // as the HUD's own rule has it.
    engine::Ref<HudRight> held(right);
    RecordUndo(Scene::kAdsFreeFaceKey, [held] {
      if (HudRight* r = held.get()) {
        r->SetAdsBtnTutorial(true);
        r->UpdateADFree();
      }
    });
  }
  engine::Ref<TutorialEntity> self(this);
  ui->OpenUI<PopupPackageAdFree>([self](PopupPackageAdFree& popup) { Scene::EndOnNext(popup, false, self); });
}
