/*
 * Runs a matching tap in a fixed order: the handler's event with the position, then the sound,
 * then the animation where one is set.
 */
#include "village/ClickCallback.h"

#include "core/SoundPlayer.h"
#include "engine/input/Input.h"

void ClickCallback::Click(const std::string& tag, engine::Vector2 position) {
  if (tag != targetTagName) return;
  OnCallback.Invoke(position);
  if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound("effect_facility_work");
  if (OnClickAnim) OnClickAnim();
}

void ClickCallback::TutorialClick() {
  OnCallback.Invoke(engine::Input::mousePosition().xy());
  if (OnClickAnim) OnClickAnim();
}
