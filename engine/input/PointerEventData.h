/*
 * The record of one press, from down to up, that handlers receive; its object pointers are not
 * owned, and its positions are screen pixels.
 */
#pragma once
#include "engine/input/RaycastResult.h"
#include "engine/system/Vector2.h"

namespace engine {

class Camera;
class GameObject;

struct PointerEventData {
  int pointerId = -1;
  Vector2 position, delta, pressPosition;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  GameObject* pointerEnter = nullptr;
  GameObject* pointerPress = nullptr;
  GameObject* pointerDrag = nullptr;
  RaycastResult pointerCurrentRaycast;
  Camera* pressEventCamera = nullptr;
  bool used = false;
  void Use() { used = true; }
};

}  // namespace engine
