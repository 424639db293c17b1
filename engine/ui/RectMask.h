#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Clips drawing and raycasts of its descendants to its own rectangle.
class RectMask : public Component {};

}  // namespace engine::ui
