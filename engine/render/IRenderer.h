#pragma once
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class RenderTexture;

// What the frame's render phase hands its list to: the window, or nothing at all headless.
class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void Render(const DrawList& list) = 0;
  virtual void RenderCamera(const Camera&, RenderTexture&) {}
};

}  // namespace engine
