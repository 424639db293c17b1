#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// What every row of one hero, monster kind or unit kind shows: a face, a count, a strength and a
// kind icon. The rows of the battle screens derive from it and fill what they use.
class ItemBattleCharacter : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> charImg;
  engine::Ref<engine::ui::Text> unitCountText;
  engine::Ref<engine::ui::Text> spText;
  engine::Ref<engine::ui::Image> typeIcon;
};
