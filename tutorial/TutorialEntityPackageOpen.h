#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class RectTransform;
}

// Pops the package button's copy up and flies it onto the first package button, whose face then shows.
class TutorialEntityPackageOpen : public TutorialEntity {
 public:
  // The flying copy, on the tutorial's canvas.
  engine::Ref<engine::ui::RectTransform> trans;

  void StartEntity() override;
  // Starts the flight one frame after the start, towards the button's position read then.
  engine::Routine DelayFlying();
};
