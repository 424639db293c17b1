#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The draw list is built by the UI system's render hook; a world without any canvas still
// needs it for its sprites.
SpriteRenderer::SpriteRenderer() {
  ui::UiSystem::EnsureRegistered();
  ui::UiSystem::SpriteCreated(*this);
}

SpriteRenderer::~SpriteRenderer() { ui::UiSystem::SpriteGone(*this); }

Bounds SpriteRenderer::bounds() const {
  Vector3 p = transform().position();
  if (!sprite) return Bounds(p, Vector3::zero());
  Vector3 s = transform().lossyScale();
  Vector2 size = sprite->worldSize();
  float w = size.x * s.x, h = size.y * s.y;
  // The pivot sits at the object's position; flips mirror the rect around it.
  float px = flipX ? 1 - sprite->pivot.x : sprite->pivot.x;
  float py = flipY ? 1 - sprite->pivot.y : sprite->pivot.y;
  Vector3 center{p.x + (0.5f - px) * w, p.y + (0.5f - py) * h, p.z};
  return Bounds(center, Vector3(std::abs(w), std::abs(h), 0));
}

}  // namespace engine
