/*
 * Decides whether a control accepts input by checking the canvas groups from its own object up
 * through its parents.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (Transform* t = &transform(); t != nullptr; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!group->interactable) return false;
      // Acts only after this object's remaining groups are checked, so another one here can still
      // refuse.
      if (group->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace engine::ui
