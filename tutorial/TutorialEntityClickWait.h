#pragma once
#include "engine/core/Ref.h"
#include "engine/system/Rect.h"
#include "tutorial/TutorialEntity.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

// Frames one target and passes the first tap inside its area on to it; the step is complete before
// the target reacts, so a target that starts the next screen finds the map already moving on.
class TutorialEntityClickWait : public TutorialEntity {
 public:
  bool mask = false;
  engine::Ref<engine::ui::RectTransform> maskTrans;
  TutorialIdent id = TutorialIdent::None;
  // The pointer object, an element of the map canvas.
  engine::Ref<engine::ui::RectTransform> clickobj;
  int targetIdx = -1;
  int targetSubIdx = -1;
  // The tap area in screen pixels (or in the step's own rectangle with checkUI).
  engine::Rect ClickAble;
  engine::Ref<engine::GameObject> target;
  bool checkUI = false;
  float paddingValue = 1.5f;
  // A press went down during the step: a finger already down at the start is not a tap.
  bool isClicked = false;

  void StartEntity() override;
  void Update() override;
  void Click();

 private:
  bool ready_ = false;
};
