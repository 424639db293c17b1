#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The offer of the day's extra dungeon time for a rewarded advertisement. Yes watches it and the
// popup closes on its answer; on success the extra time is added (once a day) and onYes runs, with
// which the stage map opens the lobby. No closes it.
class PopupDailyDungeonMessage : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupDailyDungeonMessage;

  engine::Ref<engine::ui::Text> textTitle;
  engine::Ref<engine::ui::Text> textMessage;
  engine::Ref<engine::ui::Button> YesBtn;
  engine::Ref<engine::ui::Button> NoBtn;
  std::function<void()> onYes;

  void Set(std::function<void()> _onYes) { onYes = std::move(_onYes); }
  void OnYes();
  void OnNo();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;

 private:
  // The advertisement's answer is awaited: a second tap asks for no second one.
  bool asking_ = false;
};
