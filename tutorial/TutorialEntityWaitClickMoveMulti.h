#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class RectTransform;
}
class InGameFocusArrow;

// Flies one arrow to each upgrade button of the open barracks-upgrade panel and frames one more
// target; it ends when the arrows arrive.
class TutorialEntityWaitClickMoveMulti : public TutorialEntity {
 public:
  std::vector<engine::Ref<InGameFocusArrow>> arrowList;
  engine::Ref<engine::ui::RectTransform> maskTrans;
  TutorialIdent id = TutorialIdent::None;
  int targetIdx = -1;
  int targetSubIdx = -1;
  float paddingValue = 1.5f;
  engine::Ref<engine::ui::RectTransform> msgTrans;

  void StartEntity() override;
};
