/*
 * A held press fires from Update each time the held time passes click_interval; a release fires
 * only if no repeat has, so a tap gives one press and a hold no extra one. pressed, deltaTime and
 * pressedCnt describe the current hold, and OnCancel drops it without firing.
 */
#include "ui/widgets/ButtonPressed.h"

#include "core/SoundPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

void ButtonPressed::Awake() {
  animator = GetComponent<engine::anim::Animator>();
}

void ButtonPressed::PlayState(const char* state) {
  if (animator) animator->Play(state, 0, 0);
}

void ButtonPressed::Interactable(bool value) {
  // The state is played only on a change; RefreshButtonAni replays it at any time.
  if (value != interactable && animator) PlayState(value ? "Normal" : "Disabled");
  interactable = value;
}

void ButtonPressed::Fire() {
  PlayState("Pressed");
  if (playBtnSound)
    if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound(kClickSound);
  if (OnPressed) OnPressed();
}

void ButtonPressed::Update() {
  if (!pressed) return;
  if (!interactable) {
    pressed = false;
    return;
  }
  // Tested before the frame's time is added: with an interval of 0.5 and frames of 0.2 the sum
  // reaches 0.6 after three frames and the fourth fires.
  if (deltaTime > click_interval) {
    Fire();
    deltaTime = 0;
    ++pressedCnt;
  }
  deltaTime += engine::Time::deltaTime();
}

void ButtonPressed::OnPointerDown(engine::PointerEventData*) {
  if (!interactable) return;
  pressed = true;
  // A hold cut short by the button turning non-interactable never saw its release; start clean
  // so that its leftovers neither fire at once nor swallow this tap.
  deltaTime = 0;
  pressedCnt = 0;
}

void ButtonPressed::OnPointerUp(engine::PointerEventData*) {
  // A release while non-interactable leaves pressed set, and Update clears it.
  if (!interactable) return;
  pressed = false;
  if (pressedCnt <= 0) {
    PlayState("Pressed");
    if (OnPressed) OnPressed();
    if (playBtnSound)
      if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound(kClickSound);
  }
  deltaTime = 0;
  pressedCnt = 0;
}

void ButtonPressed::OnDrag(engine::PointerEventData*) {}

void ButtonPressed::OnCancel() {
  pressed = false;
  deltaTime = 0;
  pressedCnt = 0;
}

void ButtonPressed::OnClick() {
  PlayState("Pressed");
  if (OnPressed) OnPressed();
  if (playBtnSound)
    if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound(kClickSound);
}

void ButtonPressed::RefreshButtonAni() {
  if (animator) PlayState(interactable ? "Normal" : "Disabled");
}
