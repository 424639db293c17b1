/*
 * Builds sprites over a texture region and converts their pixel size to world units; a
 * pixels-per-unit that is not positive counts as 100, so a 200-pixel width gives 2 units.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture2D.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot01,
                                       float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->rect = rect;
  s->pivot = pivot01;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->texture = std::move(texture);
  return s;
}

Vector2 Sprite::worldSize() const {
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return {rect.width / ppu, rect.height / ppu};
}

}  // namespace engine
