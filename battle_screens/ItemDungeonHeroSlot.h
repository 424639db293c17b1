#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

// One place of the daily-dungeon party in the lobby: the chosen hero standing on a base of its
// grade's colour, or an empty base.
class ItemDungeonHeroSlot : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> charImg;
  engine::Ref<engine::ui::Image> bottomImg;
  int HeroIdx = -1;

  // -1 shows an empty slot.
  void Set(int heroIdx);

  static ItemDungeonHeroSlot& Build(engine::GameObject& parent, const char* name);
};
