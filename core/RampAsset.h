#pragma once
#include <vector>

#include "engine/system/Color.h"

// The description of a colour-ramp texture: size pixels along the gradient, upward when up is set.
struct RampAsset {
  struct GradientKey {
    float time = 0;
    engine::Color color;
  };
  // The colour keys of the gradient; empty at creation.
  std::vector<GradientKey> gradient;
  int size = 16;
  bool up = false;
  bool overwriteExisting = true;
};
