#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Fades, disables and lets taps through a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace engine::ui
