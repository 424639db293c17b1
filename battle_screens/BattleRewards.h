#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/system/BigInteger.h"

class ItemBattleCharacterHero;
class ItemBattleCharacterMonster;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Kestovar {

class BattleStageData;
class ItemReward;
class SubjugationStageData;
class UISystem;

// One clear reward of a row: what kind, which one, how many.
struct RewardTriple {
  int type = 0;
  int idx = 0;
  engine::BigInteger value{0};
};

// The clear rewards of a battle row as one list, for every screen of a battle. The row keeps them in
// three parallel lists; they are read up to the shortest, with a warning when their lengths differ.
class BattleRewards {
 public:
  BattleRewards() = delete;
  // A first-try victory of a stage pays the money reward (currency 1, money 1) at the army's worth
  // rather than the table value.
  static std::vector<RewardTriple> Of(const BattleStageData* row, bool firstTry);
  static std::vector<RewardTriple> Of(const SubjugationStageData* row);
  // Binds the rewards to a screen's reward slots in order; the slots past them are hidden.
  static void Show(const std::vector<RewardTriple>& rewards,
                   const std::vector<engine::Ref<ItemReward>>& slots);
};

// The player's side of a stage entry screen: the army's power, with the heroes' share added in the
// "SP_Plus" colour, and whether it falls short of the monsters' by more than the warning's margin.
class StageEntryPower {
 public:
  StageEntryPower() = delete;
  static std::string Text(int playerSp, int heroSp);
  // The heroes' share: the power of the heroes seated in the slots at their present hit points.
  static int HeroShare(const engine::rx::ReactiveCollection<int>& slots);
  // The monsters of a stage row, monster ids with their counts, in the screen's monster rows: rows
  // cloned from `first` under `parent` while there are fewer than monsters, those past them hidden.
  // The two lists go together; lists of different lengths show what both have, and no more than
  // `most` are shown. Returns the shown monsters' power.
  static int ShowMonsters(const std::vector<int32_t>& monsters, const std::vector<int32_t>& counts,
                          engine::GameObject* first, engine::Transform* parent,
                          std::vector<engine::Ref<ItemBattleCharacterMonster>>& rows, size_t most = SIZE_MAX);
  // A tap on a hero slot of a stage entry screen: an empty slot opens the hero list for it, a seated
  // hero its choice popup, whose changes run `changed`. The slot's row (it may be none) is marked
  // while the popup is open.
  static void OpenHeroSlot(UISystem& ui, const engine::Ref<ItemBattleCharacterHero>& row, int slot, int hero,
                           std::function<void()> changed);
  // The margin is the single-precision share of the monsters' strength, rounded half to even.
  static bool FallsShort(int playerSp, int monsterSp, float warningValue);
};

}  // namespace Kestovar
