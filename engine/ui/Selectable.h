#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
  Ref<Graphic> targetGraphic;   // reads null once the graphic is destroyed

 private:
  bool interactable_ = true;
};

}  // namespace engine::ui
