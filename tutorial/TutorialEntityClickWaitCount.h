#pragma once
#include "engine/core/Ref.h"
#include "engine/system/Rect.h"
#include "tutorial/TutorialEntity.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// Frames one target and passes taps inside its area on to it until targetCount taps, with a counter.
class TutorialEntityClickWaitCount : public TutorialEntity {
 public:
  bool mask = false;
  engine::Ref<engine::ui::RectTransform> maskTrans;
  TutorialIdent id = TutorialIdent::None;
  engine::Ref<engine::ui::RectTransform> clickobj;
  int targetCount = 0;
  int targetIdx = -1;
  int targetSubIdx = -1;
  engine::Ref<engine::ui::Text> targetText;
  engine::Rect ClickAble;
  engine::Ref<engine::GameObject> target;
  bool checkUI = false;
  float paddingValue = 1.5f;
  int clickCount = 0;
  bool isClicked = false;

  void StartEntity() override;
  void Update() override;
  void Click();

 private:
  void WriteCounter();
  bool ready_ = false;
};
