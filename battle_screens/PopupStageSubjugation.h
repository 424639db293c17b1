#pragma once
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Button;
}
}  // namespace engine

// The subjugation run's popup. The subjugation page opens it, without an initialiser, when a run
// starts and again on every show while a run with an army goes on. Its back button ends the run
// (asking first when battle buffs would be lost); the other two list the run's buffs and rewards.
class PopupStageSubjugation : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupStageSubjugation;

  engine::Ref<engine::ui::Button> backBtn;
  engine::Ref<engine::ui::Button> buffInfoBtn;
  engine::Ref<engine::ui::Button> rewardInfoBtn;

  void OnClickBack();
  void OnClickBuffInfo();
  void OnClickRewardInfo();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  // Ends the run: its flag cleared, the rewards of its cleared stages summed up once more.
  void LeaveRun();
};
