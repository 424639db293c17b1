#pragma once
#include <memory>

#include "battle_screens/ItemBattleCharacter.h"

namespace engine {
class GameObject;
}
namespace Kestovar {
class BattleMonsterData;
}

// The row of one monster kind of a stage: face, count, grade, attack kind and the group's strength.
class ItemBattleCharacterMonster : public ItemBattleCharacter {
 public:
  engine::Ref<engine::GameObject> bossFrame;
  engine::Ref<engine::ui::Image> attackTypeImg;
  std::shared_ptr<Kestovar::BattleMonsterData> data;

  int Sp() const { return sp_; }
  void Sp(int value) { sp_ = value; }

  // Fills the row for count monsters of row index; nothing without the row.
  void InitMonster(int index, int count);

  // A row under parent; it can be cloned with engine::Instantiate.
  static ItemBattleCharacterMonster& Build(engine::GameObject& parent, const char* name);

 private:
  int sp_ = 0;
};
