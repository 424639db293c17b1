#pragma once
#include <memory>

#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}
namespace Kestovar {
class BattleStageData;
}

// The dim over the village after a won fire stage: the rewards fly to the top bar and the torch joins
// the bonfire. The flight and the merge come with the result screens; here is the popup the battle
// page opens once the pager has reached the village, which for now closes at once.
class PopupFireDim : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupFireDim;

  std::shared_ptr<Kestovar::BattleStageData> stageData;

  void Init(std::shared_ptr<Kestovar::BattleStageData> row);

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
