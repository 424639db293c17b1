#pragma once
#include "engine/core/Component.h"
#include "engine/system/Vector2.h"

namespace engine::ui {

// Scales a root canvas to the screen: the scale factor blends, in log space, the width and
// height ratios of the screen to the reference resolution.
class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  float ScaleFactorFor(float screenWidth, float screenHeight) const;
};

}  // namespace engine::ui
