#pragma once
#include "battle_screens/ItemBattleCharacter.h"

namespace engine {
class GameObject;
}

// The row of one unit kind of the army: face, barracks kind, the line's upgrade level, count and the
// group's strength.
class ItemBattleCharacterUnit : public ItemBattleCharacter {
 public:
  engine::Ref<engine::ui::Text> upLevelText;

  // Fills the row for count units of row index; nothing without the row.
  void InitUnit(int index, int count);

  // A row under parent; it can be cloned with engine::Instantiate.
  static ItemBattleCharacterUnit& Build(engine::GameObject& parent, const char* name);
};
