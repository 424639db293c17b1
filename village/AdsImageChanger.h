#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"

namespace engine {
struct Sprite;
namespace ui {
class Image;
}
}  // namespace engine

// Shows an advertisement icon, or its ads-free version once the player owns the ads-free product.
class AdsImageChanger : public engine::Component {
 public:
  // The image to change; its own image when not set.
  engine::Ref<engine::ui::Image> targetComponent;
  std::shared_ptr<engine::Sprite> adsSprite;
  std::shared_ptr<engine::Sprite> noadsSprite;
  engine::rx::Disposable dispose;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
