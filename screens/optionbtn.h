#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
namespace anim {
class Animator;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// One language button of the options popup: its label, the two images that take the normal or the
// selected picture together, the button, and the "Normal"/"Selected" animation.
class optionbtn : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Image> Presentimage;
  engine::Ref<engine::ui::Image> Childimage;
  engine::Ref<engine::ui::Button> btn;
  engine::Ref<engine::anim::Animator> anim;
};
