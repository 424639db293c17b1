#pragma once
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

// The start of a treasure hunt: how many farmers go, and the button that sends them.
class PopupTreasureHunt : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupTreasureHunt;

  engine::Ref<engine::ui::Text> countText;
  engine::Ref<engine::ui::Button> startBtn;

  void Awake() override;
  void Init();
  void OnClickStartBtn();

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
