/*
 * Keeps one flag behind a switch with two looks: a press negates it through InitSwitch, which
 * redraws before it tells SwitchEvent.
 */
#include "ui/widgets/SwitchButton.h"

#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void SwitchButton::Awake() {
  if (switchBtn) {
    engine::Ref<SwitchButton> self(this);
    switchBtn->onClick.AddListener([self] {
      if (self) self->OnClickSwitch();
    });
  }
  // The starting state goes straight into the flag, so SwitchEvent is not called for it.
  isOn_ = startOn;
  ShowState();
}

void SwitchButton::ShowState() {
  Kestovar::Utility::SetActiveCheck(onObject.get(), isOn_);
  Kestovar::Utility::SetActiveCheck(offObject.get(), !isOn_);
}

void SwitchButton::OnClickSwitch() {
  InitSwitch(!isOn_);
}

void SwitchButton::InitSwitch(bool on) {
  isOn_ = on;
  ShowState();
  if (SwitchEvent) SwitchEvent(isOn_);
}
