#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on (exactly one without allowSwitchOff) while the group
// is active. Toggles stay registered in the order they joined.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool sendCallback = true);
  std::vector<Toggle*> ActiveToggles() const;   // the registered toggles that are on
  const std::vector<Toggle*>& registeredToggles() const { return toggles_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class Toggle;
  // `toggle` is turning on: the others go off first, in registration order.
  void NotifyToggleOn(Toggle& toggle, bool notify);
  void EnsureValidState();

  std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
