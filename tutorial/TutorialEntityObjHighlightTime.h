#pragma once
#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine {
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

// Frames a registered object for waitTime seconds.
class TutorialEntityObjHighlightTime : public TutorialEntity {
 public:
  bool mask = false;
  engine::Ref<engine::ui::RectTransform> maskTrans;
  TutorialIdent id = TutorialIdent::None;
  // An effect shown at the target.
  engine::Ref<engine::Transform> effectObj;
  float waitTime = 0;
  float paddingValue = 1.5f;

  void StartEntity() override;
};
