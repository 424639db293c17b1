/*
 * Passes the event's string parameter to the sound player as the key; mute or a missing player
 * drops it.
 */
#include "ui/widgets/PlaySoundAnimationKey.h"

#include "core/SoundPlayer.h"
#include "engine/anim/AnimationClip.h"

void PlaySoundAnimationKey::PlaySound(const std::string& key) {
  if (mute) return;
  if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound(key);
}

void PlaySoundAnimationKey::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "PlaySound") PlaySound(e.stringParameter);
}
