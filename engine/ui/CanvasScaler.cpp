/*
 * Computes a canvas scale factor from the screen size.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
    return 1;
  // Logs make opposite ratios cancel: width ratio 2 and height ratio 0.5 at match 0.5 give 1,
  // where a plain average gives 1.25.
  double lw = std::log(static_cast<double>(screenWidth) / referenceResolution.x);
  double lh = std::log(static_cast<double>(screenHeight) / referenceResolution.y);
  double match = std::fmin(1.0, std::fmax(0.0, static_cast<double>(matchWidthOrHeight)));
  return static_cast<float>(std::exp(lw + (lh - lw) * match));
}

}  // namespace engine::ui
