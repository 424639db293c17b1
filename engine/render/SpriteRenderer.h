#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/system/Color.h"

namespace engine {

struct Sprite;
namespace ui {
class UiSystem;
}

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white;
  bool flipX = false, flipY = false;

  // The sprite's rect in world units (pixels / pixels per unit, times the lossy scale) around
  // its pivot; empty at the object's position without a sprite.
  Bounds bounds() const override;

 private:
  friend class ui::UiSystem;
  std::size_t drawSlot_ = 0;   // its place in the list of renderers the draw list reads
};

}  // namespace engine
