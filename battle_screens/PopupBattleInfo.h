#pragma once
#include <memory>
#include <utility>

#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}
namespace Kestovar {
class BattleStageData;
}

// The battle information of one stage. Its monsters, army, heroes, rewards and start button come with the
// battle screens; here is the popup a stage node opens.
class PopupBattleInfo : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBattleInfo;

  // Fills the popup for the stage's row; there is nothing to fill yet.
  void Init(std::shared_ptr<Kestovar::BattleStageData> row) { tableData = std::move(row); }

  std::shared_ptr<Kestovar::BattleStageData> tableData;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
