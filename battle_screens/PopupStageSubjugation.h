#pragma once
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
class ItemSubInfo;

// The subjugation run's popup: one card per island. The subjugation page opens it, without an
// initialiser, when a run starts and again on every show while a run with an army goes on; the cards
// are bound afresh before every show. Its back button ends the run (asking first when battle buffs
// would be lost); the other two list the run's buffs and rewards.
class PopupStageSubjugation : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupStageSubjugation;

  // The cards, in the order of the island table's rows.
  std::vector<engine::Ref<ItemSubInfo>> listChapter;
  engine::Ref<engine::ui::Button> backBtn;
  engine::Ref<engine::ui::Button> buffInfoBtn;
  engine::Ref<engine::ui::Button> rewardInfoBtn;

  void OnShowBefore() override;
  // Binds card i to the island table's row i.
  void RefreshInfo();
  // Closes every card's start panel.
  void ClearUI();
  void OnClickBack();
  void OnClickBuffInfo();
  void OnClickRewardInfo();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  // Ends the run: its flag cleared, the rewards of its cleared stages summed up once more.
  void LeaveRun();
};
