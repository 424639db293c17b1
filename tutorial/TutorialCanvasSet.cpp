/*
 * Forces the canvases to update and completes within the same call.
 */
#include "tutorial/TutorialCanvasSet.h"

#include "engine/ui/Canvas.h"

void TutorialCanvasSet::StartEntity() {
  TutorialEntity::StartEntity();
  engine::ui::Canvas::ForceUpdateCanvases();
  Done();
}
