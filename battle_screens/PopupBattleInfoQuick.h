#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "battle_screens/PopupBattleInfo.h"
#include "engine/core/Ref.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}
class HUDUnitInfoComponent;

// The battle information that hands the start to its opener: the same monsters, army, heroes,
// strength and rewards, with the unit panel, but the start button only hides the popup and runs the
// action it was given. Buying records the units without sending walkers through the village. It has
// no close button of its own.
class PopupBattleInfoQuick : public PopupBattleInfo {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBattleInfoQuick;

  engine::Ref<HUDUnitInfoComponent> unitInfo;
  // The hidden stages of one chapter group, in stage order; rebuilt for another group.
  std::vector<std::shared_ptr<Kestovar::BattleStageData>> subStageList;
  std::function<void()> onNextBattle;

  void Init(std::shared_ptr<Kestovar::BattleStageData> stage, std::function<void()> nextBattle);
  void Init(std::shared_ptr<Kestovar::BattleStageData> stage) override;
  void OnClickStartBattle() override;
  void OnClickCreateBtn() override;
  void Hide() override;
  // The 1-based place of the hidden stage among its chapter group's hidden stages; 0 when absent.
  int GetSubStageIndex(const Kestovar::BattleStageData& stage);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  int HiddenStageNumber(const Kestovar::BattleStageData& stage) override { return GetSubStageIndex(stage); }
};
