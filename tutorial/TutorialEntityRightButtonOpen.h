#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/system/Vector3.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class RectTransform;
}
class HudRight;

// Flies two copies at once onto the piggy-bank and shop buttons of the right-hand HUD; the first
// flight to complete ends the step.
class TutorialEntityRightButtonOpen : public TutorialEntity {
 public:
  // The copy that flies to the piggy-bank button.
  engine::Ref<engine::ui::RectTransform> noads;
  // The copy that flies to the shop button.
  engine::Ref<engine::ui::RectTransform> shop;

  void StartEntity() override;
  // One frame later, flies the copy to the position with the arrival action.
  engine::Routine DelayFlying(engine::Ref<engine::ui::RectTransform> copy, engine::Vector3 target,
                              std::function<void()> arrival);

 private:
  engine::Routine StartFlights();
  engine::Ref<HudRight> right_;
};
