/*
 * Adds a click listener in Awake; keySound is read at click time, so later changes count, and a
 * destroyed component stays silent.
 */
#include "ui/widgets/PlaySoundButtonClick.h"

#include "core/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void PlaySoundButtonClick::Awake() {
  auto* button = GetComponent<engine::ui::Button>();
  if (!button) return;
  engine::Ref<PlaySoundButtonClick> self(this);
  button->onClick.AddListener([self] {
    if (!self) return;
    if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound(self->keySound);
  });
}
