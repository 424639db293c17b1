#pragma once
#include "engine/system/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // change since the previous frame
  float deltaTime = 0;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
