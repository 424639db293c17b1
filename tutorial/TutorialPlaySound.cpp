/*
 * Plays the step's sound and completes in the same call, without waiting for the sound to end.
 */
#include "tutorial/TutorialPlaySound.h"

#include "core/SoundPlayer.h"
#include "data/tables/SingletonScriptableObject.h"

void TutorialPlaySound::StartEntity() {
  TutorialEntity::StartEntity();
  if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance())
    sound->PlaySound(soundKey);
  Done();
}
