/*
 * Plays the key on enable, as music when BGM is set; only the music case is undone on disable.
 */
#include "ui/widgets/PlaySoundEnable.h"

#include "core/SoundPlayer.h"

void PlaySoundEnable::OnEnable() {
  auto* sound = Kestovar::SoundPlayer::Instance();
  if (!sound) return;
  if (BGM)
    sound->PlayBGM(keySound, false);
  else
    sound->PlaySound(keySound);
}

void PlaySoundEnable::OnDisable() {
  auto* sound = Kestovar::SoundPlayer::Instance();
  if (sound && BGM) sound->RecoveryBGM();
}
