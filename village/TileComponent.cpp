#include "village/TileComponent.h"

#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

void TileComponent::Start() {
  targetImg = GetComponent<engine::ui::Image>();
  engine::ui::Image* image = targetImg.get();
  if (!image) return;
  mat = image->material;
  if (mat) mat->mainTextureOffset({0, 0});
}

void TileComponent::Update() {
  engine::ui::Image* image = targetImg.get();
  if (!image) return;
  // The canvas draws an image with its own material, so the material used for rendering is the
  // image's: a material swapped on the image is followed.
  if (image->material && image->material != mat) mat = image->material;
  if (!mat) return;
  const float t = static_cast<float>(engine::Time::realtimeSinceStartup()) * moveSpeed;
  switch (direction) {
    case moveDir::LeftTop_To_RightBottom:
      mat->mainTextureOffset({-t, t});
      break;
    case moveDir::RightTop_To_LeftBottom:
      mat->mainTextureOffset({t, t});
      break;
    case moveDir::LeftBottom_To_RightTop:
      mat->mainTextureOffset({-t, -t});
      break;
    case moveDir::RightBottom_To_LeftlTop:
      mat->mainTextureOffset({t, -t});
      break;
  }
}
