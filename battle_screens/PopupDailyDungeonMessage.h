#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Button;
}
}  // namespace engine

// The offer of the day's extra dungeon time for a rewarded advertisement. Yes watches the
// advertisement; once it has paid, the extra time is added, the popup closes and onYes runs. No
// closes it.
class PopupDailyDungeonMessage : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupDailyDungeonMessage;

  engine::Ref<engine::ui::Button> yesBtn;
  engine::Ref<engine::ui::Button> noBtn;
  std::function<void()> onYes;

  void OnClickYes();
  // The advertisement has paid: the time is added and the opener's action runs.
  void OnRewarded();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
};
