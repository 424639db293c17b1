#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class Transform;
namespace anim {
class Animator;
}
}  // namespace engine
namespace Kestovar {
class BattleStageData;
class ItemReward;
}  // namespace Kestovar
class AnimationEventReceive;
class InGameFire;

// The dim over the village after a won fire stage: the rewards fly from the screen to the top bar
// (shown only, the battle page granted them) and, when its animation says so, the torch joins the
// bonfire; the dim goes when the bonfire's merge ends.
class PopupFireDim : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupFireDim;
  static constexpr float kShowLength = 1.2f;

  // Where each flying reward starts, in reward order.
  std::vector<engine::Ref<engine::Transform>> rewardTransArr;
  engine::Ref<Kestovar::ItemReward> fireReward;
  engine::Ref<engine::anim::Animator> fireAnim;
  engine::Ref<AnimationEventReceive> animEvent;
  engine::Ref<InGameFire> fire;
  std::function<void()> action;
  std::shared_ptr<Kestovar::BattleStageData> stageData;

  void Init(std::shared_ptr<Kestovar::BattleStageData> row);
  void OnRewardAnimEnd();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;

 private:
  engine::Routine FlyLater();
  engine::RoutineHandle fly_;
};
