#pragma once
#include <vector>

#include "engine/input/RaycastResult.h"

namespace engine {

// Finds what lies under a screen point (the UI toolkit implements it per canvas, or for all).
// Registered with EventSystem::AddRaycaster; appends its hits with their ordering fields set.
class IRaycaster {
 public:
  virtual ~IRaycaster() = default;
  virtual void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& out) const = 0;
};

}  // namespace engine
