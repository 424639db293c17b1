#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace Kestovar {
class BattleStageData;
class ItemReward;
}  // namespace Kestovar

// The clear rewards of a stage row, one view per reward as the table writes it (the money reward
// at its table value too); the views past the row's rewards are hidden.
class BattleRewardInfo : public engine::Component {
 public:
  std::vector<engine::Ref<Kestovar::ItemReward>> itemRewards;

  void Set(const Kestovar::BattleStageData& row);

  // The list with count views under parent.
  static BattleRewardInfo& Build(engine::GameObject& parent, int count);
};
