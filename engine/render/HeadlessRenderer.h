#pragma once
#include "engine/render/IRenderer.h"

namespace engine {

// Draws nothing (headless runs and tests).
class HeadlessRenderer final : public IRenderer {
 public:
  void Render(const DrawList&) override {}
};

}  // namespace engine
