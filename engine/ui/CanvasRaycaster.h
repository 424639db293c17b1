#pragma once
#include "engine/input/IRaycaster.h"

namespace engine::ui {

// The event system's view of every canvas: hits their graphics under a screen point.
class CanvasRaycaster final : public IRaycaster {
 public:
  void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& out) const override;
};

}  // namespace engine::ui
