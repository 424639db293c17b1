#pragma once
#include <functional>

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
class ButtonPressed;

// Lays a nearly invisible press-and-hold proxy over a press-and-hold button: every press of the proxy,
// and every repeat while it is held, presses the target once, until targetCount presses.
class TutorialEntityPresseWaitCount : public TutorialEntity {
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
  float paddingValue = 1.5f;
  int clickCount = 0;
  // The target's press-and-hold button.
  engine::Ref<ButtonPressed> targetPress;

  void StartEntity() override;
  void Click();
  // The proxy, once built.
  ButtonPressed* Proxy() const { return proxy_.get(); }

 protected:
  // The target keeps no handler of a step that is gone, whether it finished, was skipped or went
  // with its map.
  void OnDestroy() override;

 private:
  void WriteCounter();
  void AddHandler();
  void RemoveHandler();

  engine::Ref<ButtonPressed> proxy_;
  // The target's own press action, put back when this step's handler comes off.
  std::function<void()> previous_;
  bool hooked_ = false;
};
