#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/UIBase.h"

// The farm of the village. Its farmers, treasure hunt and widgets come with the farm; the stage sets it up
// and tells it of era changes.
class InGameBarracksFarm : public engine::Component {
 public:
  // The farm-upgrade popup a tap on the farm opened; none until then.
  engine::Ref<Kestovar::UIBase> upPopup;

  // Set-up, once, by the village stage.
  void Init() {}
  // The era's look, on every era change.
  void OnChangeEraObj() {}
  // Closes the farm-upgrade popup this farm opened, when there is one; the farm panel asks it as it
  // hides.
  void HidePage() {
    if (Kestovar::UIBase* popup = upPopup.get()) popup->Hide();
  }
};
