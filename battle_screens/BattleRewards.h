#pragma once
#include <vector>

#include "engine/system/BigInteger.h"

namespace Kestovar {

class BattleStageData;
class SubjugationStageData;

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
};

}  // namespace Kestovar
