#pragma once
#include <memory>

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

// The result of a won fire stage, opened by the battle page in place of the ordinary result. Its
// reward views and the daily fire step come with the result screens; here is the popup and its OK,
// which leaves the battle.
class PopupBattleResultFire : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBattleResultFire;

  std::shared_ptr<Kestovar::BattleStageData> stageData;
  engine::Ref<engine::ui::Button> okBtn;

  void Init(std::shared_ptr<Kestovar::BattleStageData> row);
  // Hides the popup and leaves the battle page.
  void OnClickClose();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
};
