/*
 * Tests the slider at each call; a value at or past the target locks it and pulls any overshoot
 * back.
 */
#include "tutorial/TutorialFinishChecker.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

bool TutorialFinishChecker::IsFinish() {
  if (type != CheckerType::Slider) return false;
  engine::GameObject* target = targetUI.get();
  auto* slider = target ? target->GetComponent<engine::ui::Slider>() : nullptr;
  if (!slider || slider->value() < targetValue) return false;
  slider->interactable(false);
  slider->value(targetValue);
  return true;
}
