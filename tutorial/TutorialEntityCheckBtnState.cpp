/*
 * Sets or clears the tutorial mode of the panel's upgrade cards and keeps the undo ledger in step
 * with it.
 */
#include "tutorial/TutorialEntityCheckBtnState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"
#include "village/ItemCardButtonUpgrade.h"
#include "village/PopupBarracksUpgrade.h"

void TutorialEntityCheckBtnState::StartEntity() {
  TutorialEntity::StartEntity();
  namespace Scene = Kestovar::TutorialScene;
  SetCardMode(tutoModeOn);
  // Switching on records the way back for a map that ends early; switching off has already done
  // that work, so the entry is cleared.
  if (tutoModeOn)
    RecordUndo(Scene::kCheckBtnCardsKey, [] { SetCardMode(false); });
  else
    ClearUndo(Scene::kCheckBtnCardsKey);
  Done();
}

void TutorialEntityCheckBtnState::SetCardMode(bool on) {
  Kestovar::UISystem* ui = Kestovar::TutorialScene::UI();
  PopupBarracksUpgrade* panel = ui ? ui->GetUI<PopupBarracksUpgrade>() : nullptr;
  if (!panel) return;
  // Empty button slots and buttons without a parent card are skipped.
  for (engine::Transform* button : panel->GetUpgradeBtnPos())
    if (auto* card = button ? button->gameObject().GetComponentInParent<ItemCardButtonUpgrade>() : nullptr)
      card->TutorialDisableCheck(on);
}
