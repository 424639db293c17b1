#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Button;
}
}  // namespace engine

// The result of a stage, hidden-stage or subjugation battle, opened by the battle page once the
// banner has shown. Its outcome looks, rewards, piggy bank, continue, tip and next stage come with the
// result screens; here is the popup the page opens and the OK that leaves the battle.
class PopupBattleResult : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBattleResult;

  int stageNum = 0;
  int stageSub = -1;
  bool playerWin = false;
  bool subjugation = false;
  // -1 none, 1 the shop shortcut of the defeat tip was chosen.
  int loseShortCutType = -1;
  engine::Ref<engine::ui::Button> okBtn;

  // The battle's outcome and key (for subjugation the stage order and -1) and the row's reward lists.
  void Init(bool _playerWin, int _stageNum, int _stageSub, const std::vector<int32_t>& rewardTypes,
            const std::vector<int32_t>& rewardIdxs, const std::vector<int32_t>& rewardValues, bool retry,
            bool _subjugation);
  // Chooses the defeat tip from what the page recorded of the army at the battle's start.
  void CheckLoseTip(int startedSp, bool onlyOneType, bool maxUnit, bool maxUpgrade);
  bool IsSelectShortCut() const { return loseShortCutType != -1; }
  // Hides the popup and leaves the battle page.
  void OnClickClose();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
};
