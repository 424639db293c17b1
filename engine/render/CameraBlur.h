#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks a camera whose picture the window renderer blurs; nothing else reads it.
class CameraBlur : public Component {};

}  // namespace engine
