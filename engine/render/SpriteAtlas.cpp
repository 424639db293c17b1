/*
 * Finds sprites by a linear scan in insertion order; Add drops null pointers, so the scan
 * dereferences entries unchecked.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
  for (const auto& s : sprites_)
    if (s->name == spriteName) return s;
  return nullptr;
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
  if (sprite) sprites_.push_back(std::move(sprite));
}

}  // namespace engine
