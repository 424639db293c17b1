#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// A card of a monster or of a barracks unit line: its grade or line emblem, its body picture and a
// strength label; a card whose row is missing shows its empty face.
class ItemBattleCard : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> propertyIcon, typeIcon, barrackIcon;
  engine::Ref<engine::ui::Text> spText;
  engine::Ref<engine::GameObject> has, empty, Fx;
  int ItemIdx = -1;

  // index is a monster's row for a monster card, else a barracks.
  void Init(int index, bool monster);
  void SetVisibleFx(bool value);

  static ItemBattleCard& Build(engine::GameObject& parent, const char* name);
};
