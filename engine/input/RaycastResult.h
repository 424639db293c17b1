#pragma once
#include "engine/system/Vector2.h"
#include "engine/system/Vector3.h"

namespace engine {

class GameObject;
class IRaycaster;
namespace ui {
class Graphic;
class Canvas;
}  // namespace ui

// One hit of a pointer raycast. The ordering fields are filled by the raycaster; the event system
// sorts by them (top first): screen-space above world-space, then sorting layer, sorting order and
// canvas draw order (higher first), then depth inside the canvas (later drawn first).
struct RaycastResult {
  GameObject* gameObject = nullptr;
  ui::Graphic* graphic = nullptr;
  ui::Canvas* canvas = nullptr;
  Vector3 worldPosition;
  Vector2 screenPosition;
  bool screenSpace = true;
  int sortingLayer = 0;
  int sortingOrder = 0;
  int canvasDrawOrder = 0;
  int depth = 0;
  const IRaycaster* module = nullptr;
  bool isValid() const { return gameObject != nullptr; }
};

}  // namespace engine
