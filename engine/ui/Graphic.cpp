/*
 * Finds a graphic's canvas by walking up from its own object, and supplies the default draw item,
 * a quad that is always drawn.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

Canvas* Graphic::canvas() const {
  for (Transform* t = &transform(); t != nullptr; t = t->parent())
    if (Canvas* c = UiSystem::FirstEnabledCanvasOn(t->gameObject(), false)) return c;
  return nullptr;
}

bool Graphic::FillDrawItem(DrawItem& item) const {
  item.kind = DrawItem::Quad;
  return true;
}

}  // namespace engine::ui
