#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Toggle;
}
}  // namespace engine

// Shows one set of icons while its toggle is on and another while it is off.
class ToggleExtention : public engine::Component {
 public:
  // Empty: the toggle on this object.
  engine::Ref<engine::ui::Toggle> toggle;
  std::vector<engine::Ref<engine::GameObject>> onIcon;
  std::vector<engine::Ref<engine::GameObject>> offIcon;

  void Awake() override;

 private:
  void OnValueChanged(bool on);
};
