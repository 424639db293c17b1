#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class RectTransform;
}

// Sizes its rectangle from another once that one has been laid out (end of the first frame).
class UISizeFixer : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> left;

  void Start() override;

 private:
  engine::Routine FixAtEndOfFrame();
  void Fix();
};
