/*
 * Follows a toggle's changes and switches two icon sets in opposite directions.
 */
#include "ui/widgets/ToggleExtention.h"

#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

void ToggleExtention::Awake() {
  if (!toggle) toggle = GetComponent<engine::ui::Toggle>();
  if (!toggle) return;
  // The listener tests a Ref because the toggle can sit on another object and outlive this
  // component.
  engine::Ref<ToggleExtention> self(this);
  toggle->onValueChanged.AddListener([self](bool on) {
    if (self) self->OnValueChanged(on);
  });
}

void ToggleExtention::OnValueChanged(bool on) {
  for (auto& icon : onIcon) Kestovar::Utility::SetActiveCheck(icon.get(), on);
  for (auto& icon : offIcon) Kestovar::Utility::SetActiveCheck(icon.get(), !on);
}
