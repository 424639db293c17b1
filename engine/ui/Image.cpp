#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::sprite(std::shared_ptr<Sprite> s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  detail::LayoutInputChanged();   // the preferred size is the sprite's
}

void Image::fillAmount(float amount) {
  if (std::isnan(amount)) amount = 0;
  fillAmount_ = std::fmin(1.0f, std::fmax(0.0f, amount));
}

void Image::SetNativeSize() {
  RectTransform* rt = gameObject().rectTransform();
  if (!sprite_ || rt == nullptr) return;
  float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100;
  float scale = 100.0f / ppu;
  rt->sizeDelta(Vector2(sprite_->rect.width * scale, sprite_->rect.height * scale));
}

bool Image::FillDrawItem(DrawItem& item) const {
  item.kind = DrawItem::Quad;
  if (sprite_) {
    item.spriteName = sprite_->name;
    item.spriteShape = sprite_->shape;
    item.spriteLabel = sprite_->label;
    item.spriteGlyph = sprite_->glyph;
    item.spritePlate = sprite_->plate;
    // The picture keeps its own colours: only the graphic's colour tints it. The sprite's colour
    // is its plate's, or its shape's when no picture is drawn.
    item.glyphTint = item.color;
    item.color = item.color * sprite_->color;
  }
  if (type == ImageType::Filled) {
    item.fill = fillAmount_;
    item.fillMethod = fillMethod;
    if (fillAmount_ <= 0) return false;
  }
  return true;
}

}  // namespace engine::ui
