#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class RectTransform;
}

// Ends on a release (inside ClickAble when set) once 0.3 s of game time have passed; the tap goes
// nowhere.
class TutorialEntityClickAny : public TutorialEntity {
 public:
  engine::Ref<engine::ui::RectTransform> ClickAble;
  float delta = 0;

  void StartEntity() override;
  void Update() override;
  void Click();

 private:
  bool started_ = false;
};
