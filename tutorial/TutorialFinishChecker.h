#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Tells a step when the player has taken a slider of the game far enough, and then holds the slider
// there.
class TutorialFinishChecker : public engine::Component {
 public:
  enum class CheckerType : int { Slider = 0 };

  CheckerType type = CheckerType::Slider;
  // The object carrying the slider.
  engine::Ref<engine::GameObject> targetUI;
  float targetValue = 0;

  // True once the slider has reached targetValue; the slider is then set to exactly that value and
  // takes no more input. False without a slider.
  bool IsFinish();
};
