#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class RectTransform;
}

// Frames the new unit of the research popup with a note beside it; after waitTime a tap closes the
// popup and ends the step.
class TutorialEntityFocusLabUnit : public TutorialEntity {
 public:
  engine::Ref<engine::ui::RectTransform> maskTrans;
  engine::Ref<engine::ui::RectTransform> notiText;
  float paddingValue = 1.5f;
  float waitTime = 1.5f;
  // Seconds of game time since the start: the wait stands still while the game is paused.
  float deltaTime = 0;
  bool start = false;

  void StartEntity() override;
  void Update() override;
};
