/*
 * Holds the state of a switch, which other code reads through IsOn and sets through InitSwitch.
 */
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

// An on/off switch showing one of two objects.
class SwitchButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> switchBtn;
  engine::Ref<engine::GameObject> onObject;
  engine::Ref<engine::GameObject> offObject;
  bool startOn = true;
  // Called after the looks have changed, also when InitSwitch sets the state it already had.
  std::function<void(bool)> SwitchEvent;

  bool IsOn() const { return isOn_; }

  void Awake() override;
  void OnClickSwitch();
  void InitSwitch(bool on);

 private:
  void ShowState();
  bool isOn_ = true;
};
