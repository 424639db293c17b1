#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/system/Color.h"

namespace engine {

struct Sprite;

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white;
  bool flipX = false, flipY = false;

  // The sprite's rect in world units (pixels / pixels per unit, times the lossy scale) around
  // its pivot; empty at the object's position without a sprite.
  Bounds bounds() const override;
};

}  // namespace engine
