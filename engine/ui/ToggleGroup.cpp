/*
 * Coordinates a list of toggles so that turning one on turns the others off. Membership is kept on
 * both sides, in the list here and in the toggle's group_, so joining, leaving and destruction
 * update the two together. State changes go through SetFromGroup, which raises a toggle's event
 * without re-entering the group's rules.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  if (toggle.group_ != this) {
    if (toggle.group_ != nullptr) toggle.group_->UnregisterToggle(toggle);
    toggle.group_ = this;
  }
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
  // A toggle that joins while on takes over: the others go off with their events, but it raises
  // none itself because its own state does not change.
  if (toggle.isOn_ && toggle.InActiveGroup()) NotifyToggleOn(toggle, true);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  auto it = std::find(toggles_.begin(), toggles_.end(), &toggle);
  if (it != toggles_.end()) toggles_.erase(it);
  if (toggle.group_ == this) toggle.group_ = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  // Listeners run inside the loop and may register or unregister toggles, which would invalidate
  // iterators into toggles_ itself.
  std::vector<Toggle*> copy = toggles_;
  for (Toggle* t : copy) t->SetFromGroup(false, sendCallback);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (Toggle* t : toggles_)
    if (t->isOn()) on.push_back(t);
  return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Off events first, then the on event: listeners that hide the old page run before the
  // ones that show the new page.
  std::vector<Toggle*> copy = toggles_;
  for (Toggle* other : copy)
    if (other != &toggle) other->SetFromGroup(false, notify);
  toggle.SetFromGroup(true, notify);
}

// Considers only active toggles, in registration order. With A off, B on and C on, B stays on and
// C goes off; with none on, A is turned on.
void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff || !isActiveAndEnabled()) return;
  std::vector<Toggle*> active;
  for (Toggle* t : toggles_)
    if (t->isActiveAndEnabled()) active.push_back(t);
  if (active.empty()) return;
  Toggle* firstOn = nullptr;
  for (Toggle* t : active)
    if (t->isOn()) { firstOn = t; break; }
  if (firstOn == nullptr) {
    active.front()->SetFromGroup(true, true);
    return;
  }
  for (Toggle* t : active)
    if (t != firstOn) t->SetFromGroup(false, true);
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::OnEnable() { EnsureValidState(); }

void ToggleGroup::OnDestroy() {
  for (Toggle* t : toggles_)
    if (t->group_ == this) t->group_ = nullptr;
  toggles_.clear();
}

}  // namespace engine::ui
