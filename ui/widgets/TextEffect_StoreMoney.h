#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
namespace anim {
class Animator;
}
namespace ui {
class Text;
}
}  // namespace engine

// The pop of a money gain: the amount before and the amount added.
class TextEffect_StoreMoney : public engine::Component {
 public:
  engine::Ref<engine::anim::Animator> ani;
  engine::Ref<engine::ui::Text> originMoney;
  engine::Ref<engine::ui::Text> addMoney;

  void Set(const std::string& origin, const std::string& additive);
};
