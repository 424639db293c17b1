#pragma once
#include <memory>
#include <vector>

#include "battle_screens/BattleRewards.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Button;
}
}  // namespace engine
namespace Kestovar {
class BattleStageData;
class ItemReward;
}  // namespace Kestovar

// The result of a won fire stage, opened by the battle page in place of the ordinary result: the
// stage's rewards but the torch, which the bonfire takes next, and the daily fire step. Everything
// shown was granted by the page already; OK leaves the battle.
class PopupBattleResultFire : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBattleResultFire;
  static constexpr float kOkDelay = 1.1f;

  std::vector<engine::Ref<Kestovar::ItemReward>> rewardItems;
  engine::Ref<engine::ui::Button> okBtn;
  std::shared_ptr<Kestovar::BattleStageData> stageData;
  bool skipGoodsFlying = false;

  void Init(std::shared_ptr<Kestovar::BattleStageData> row);
  // Hides the popup and leaves the battle page.
  void OnClickClose();
  void OnEnable() override;
  // The row's rewards but the torch, with the money the victory paid; both fire popups show these.
  static std::vector<Kestovar::RewardTriple> ShownRewards(const Kestovar::BattleStageData* row);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;

 private:
  engine::Routine OkDelay();
  engine::RoutineHandle okDelay_;
};
