/*
 * Holds an on/off state and defers to its group while both are active. The public setters go
 * through Set, which applies the group's rules; the group answers through SetFromGroup, which
 * changes the state, the check mark and the event without consulting those rules again. That split
 * keeps the two classes from calling each other in a circle.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::isOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

bool Toggle::InActiveGroup() const {
  return group_ != nullptr && group_->isActiveAndEnabled() && isActiveAndEnabled();
}

void Toggle::Set(bool value, bool notify) {
  if (value == isOn_) return;
  if (InActiveGroup()) {
    if (value) {
      group_->NotifyToggleOn(*this, notify);
      return;
    }
    if (!group_->allowSwitchOff) {
      // The last toggle on stays on: a group without switch-off always shows one page.
      bool anotherOn = false;
      for (Toggle* other : group_->toggles_)
        if (other != this && other->isOn_) anotherOn = true;
      if (!anotherOn) return;
    }
  }
  SetFromGroup(value, notify);
}

void Toggle::SetFromGroup(bool value, bool notify) {
  if (value == isOn_) return;
  isOn_ = value;
  // The check mark is updated before the event, so listeners see it match the new state.
  SyncGraphic();
  if (notify) onValueChanged.Invoke(value);
}

void Toggle::SyncGraphic() {
  if (graphic != nullptr) graphic->hiddenByToggle(!isOn_);
}

void Toggle::group(ToggleGroup* newGroup) {
  if (newGroup == group_) return;
  if (group_ != nullptr) group_->UnregisterToggle(*this);
  group_ = nullptr;
  if (newGroup != nullptr) newGroup->RegisterToggle(*this);
}

void Toggle::OnPointerClick(PointerEventData*) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // Broader than the test in Set: the click is ignored even when the group is inactive or another
  // toggle is on too.
  if (isOn_ && group_ != nullptr && !group_->allowSwitchOff) return;
  isOn(!isOn_);
}

void Toggle::Awake() { SyncGraphic(); }

void Toggle::OnEnable() { SyncGraphic(); }

void Toggle::Start() { SyncGraphic(); }

void Toggle::OnDestroy() {
  if (group_ != nullptr) group_->UnregisterToggle(*this);
}

}  // namespace engine::ui
