#pragma once
#include "engine/core/Ref.h"
#include "engine/system/Vector3.h"
#include "tutorial/TutorialEntity.h"

namespace engine {
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

// Flies the pointer hand from the middle of the screen (or a set point) to the target and ends when
// it arrives; it frames the target on the way and waits for no tap.
class TutorialEntityMoveClickObj : public TutorialEntity {
 public:
  // Whether the mask rectangle is shown (an asset setting, not the Define switch).
  bool mask = false;
  engine::Vector3 startScreenPos{0, 0, 0};
  bool IsStartPos = false;
  engine::Ref<engine::ui::RectTransform> maskTrans;
  // The hand, in the map canvas.
  engine::Ref<engine::Transform> ClickObj;
  float duration = 0.5f;
  TutorialIdent id = TutorialIdent::None;
  int targetIdx = -1;
  int targetSubIdx = -1;
  float paddingValue = 1.5f;

  void StartEntity() override;
};
