#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

class Graphic;

// Base of the controls that take the pointer. A non-interactable control still blocks
// raycasts; it only ignores what it is given.
class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void interactable(bool value) { interactable_ = value; }
  // interactable, and every canvas group above (up to one ignoring its parents) interactable.
  bool IsInteractable() const;
  Graphic* targetGraphic = nullptr;

 private:
  bool interactable_ = true;
};

}  // namespace engine::ui
