/*
 * Shows the barracks again, drops the undo kept for their hiding, plays a sound and ends within
 * the same call; a missing stage or sound player skips only its own part.
 */
#include "tutorial/TutorialEntityWakeUpFacility.h"

#include "core/SoundPlayer.h"
#include "data/tables/SingletonScriptableObject.h"
#include "tutorial/TutorialScene.h"
#include "village/InGameStage.h"

void TutorialEntityWakeUpFacility::StartEntity() {
  TutorialEntity::StartEntity();
  namespace Scene = Kestovar::TutorialScene;
  if (InGameStage* stage = Scene::Stage()) stage->TutorialHide(false);
  ClearUndo(Scene::kBarracksHiddenKey);
  if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance())
    sound->PlaySound("effect_vorel_big_clear");
  Done();
}
