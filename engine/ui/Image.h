#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicTypes.h"

namespace engine {
struct Sprite;
}

namespace engine::ui {

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite() const { return sprite_; }
  void sprite(std::shared_ptr<Sprite> s);
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount() const { return fillAmount_; }
  void fillAmount(float amount);   // clamped to [0, 1]
  bool preserveAspect = false;
  // Size to the sprite's pixels, scaled by its pixels per unit against 100.
  void SetNativeSize();

  bool FillDrawItem(DrawItem& item) const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  float fillAmount_ = 1;
};

}  // namespace engine::ui
