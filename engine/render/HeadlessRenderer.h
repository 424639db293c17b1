#pragma once
#include "engine/render/IRenderer.h"

namespace engine {

// Draws nothing; the engine still builds the list so tests can read the drawing order.
class HeadlessRenderer final : public IRenderer {
 public:
  void Render(const DrawList&) override {}
};

}  // namespace engine
