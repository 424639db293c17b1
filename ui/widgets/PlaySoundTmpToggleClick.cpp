/*
 * Listens to the drop-down from Awake and plays keySound as it stands at that moment, whichever
 * value was chosen.
 */
#include "ui/widgets/PlaySoundTmpToggleClick.h"

#include "core/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"

void PlaySoundTmpToggleClick::Awake() {
  auto* dropdown = GetComponent<engine::ui::Dropdown>();
  if (!dropdown) return;
  engine::Ref<PlaySoundTmpToggleClick> self(this);
  dropdown->onValueChanged.AddListener([self](int) {
    if (!self) return;
    if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound(self->keySound);
  });
}
