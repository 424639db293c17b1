/*
 * Hands the event system's raycasts to UiSystem, keeping no state of its own.
 */
#include "engine/ui/CanvasRaycaster.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {

void CanvasRaycaster::Raycast(Vector2 screenPosition, std::vector<RaycastResult>& out) const {
  UiSystem::Raycast(screenPosition, out);
}

}  // namespace engine::ui
