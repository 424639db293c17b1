#pragma once
#include <memory>
#include <utility>

#include "engine/core/Ref.h"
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
}

// The battle information of one stage. Its monsters, army, heroes, rewards and start button come with the
// battle screens; here is the popup a stage node opens.
class PopupBattleInfo : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBattleInfo;

  // Fills the popup for the stage's row; for now it only keeps the row for the start button.
  void Init(std::shared_ptr<Kestovar::BattleStageData> row) { tableData = std::move(row); }
  // Starts the stage's battle on the battle page.
  void OnClickStart();

  std::shared_ptr<Kestovar::BattleStageData> tableData;
  engine::Ref<engine::ui::Button> startBtn;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
};
