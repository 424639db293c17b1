#include "screens/BottomComponent.h"

#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

void BottomComponent::Set(bool locked) {
  lockState = locked;
  if (auto* toggle = btn.get()) toggle->interactable(!locked);
  Kestovar::Utility::SetActiveCheck(lockObj.get(), locked);
  Kestovar::Utility::SetActiveCheck(TimeObj.get(), !locked);
}
