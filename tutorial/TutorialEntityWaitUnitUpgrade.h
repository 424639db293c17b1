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

// Passes taps on to the melee upgrade button until the melee line reaches targetCount, with a counter
// of the levels bought. The level is read only at accepted taps.
class TutorialEntityWaitUnitUpgrade : public TutorialEntity {
 public:
  bool mask = false;
  engine::Ref<engine::ui::RectTransform> maskTrans;
  TutorialIdent id = TutorialIdent::None;
  engine::Ref<engine::ui::RectTransform> clickobj;
  // The melee level to reach.
  int targetCount = 0;
  int targetIdx = -1;
  int targetSubIdx = -1;
  engine::Ref<engine::ui::Text> targetText;
  engine::Rect ClickAble;
  engine::Ref<engine::GameObject> target;
  bool checkUI = false;
  float paddingValue = 1.5f;
  bool isClicked = false;

  void StartEntity() override;
  void Update() override;
  void Click();

 private:
  static int MeleeLevel();
  void WriteCounter(int level);
  bool ready_ = false;
};
