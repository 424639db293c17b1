#pragma once
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class RenderTexture;

// Receives the frame's draw list in the render phase.
class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void Render(const DrawList& list) = 0;
  virtual void RenderCamera(const Camera&, RenderTexture&) {}
};

}  // namespace engine
