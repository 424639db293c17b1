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
class InGameBarracksBase;

// Frames target2 and passes every release inside its area on to target1, for as long as the map
// runs: only the skip ends it.
class TutorialEntityAutoTouch : public TutorialEntity {
 public:
  bool mask = false;
  engine::Ref<engine::ui::RectTransform> maskTrans;
  TutorialIdent id = TutorialIdent::None;
  engine::Ref<engine::ui::RectTransform> clickobj;
  int targetIdx = -1;
  int targetSubIdx = -1;
  engine::Rect ClickAble;
  // Receives the taps.
  engine::Ref<engine::GameObject> target1;
  // Framed and tapped.
  engine::Ref<engine::GameObject> target2;
  bool checkUI = false;
  float paddingValue = 1.5f;
  // A village building that must be there when the step starts.
  engine::Ref<InGameBarracksBase> facility;

  void StartEntity() override;
  void Update() override;
  void Click();

 private:
  bool ready_ = false;
};
