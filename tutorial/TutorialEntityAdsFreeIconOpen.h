#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class RectTransform;
}

// Pops the ad-free button's copy up and flies it onto the real button, whose face then shows.
class TutorialEntityAdsFreeIconOpen : public TutorialEntity {
 public:
  // The flying copy, on the tutorial's canvas.
  engine::Ref<engine::ui::RectTransform> trans;

  void StartEntity() override;
  // Starts the flight one frame after the start, towards the button's position read then.
  engine::Routine DelayFlying();
};
