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

// Asks the player for a store review. Nothing in the game opens it yet; its button starts the
// platform's review (or the store page) and closes it in the same step.
class PopupReview : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupReview;

  engine::Ref<engine::ui::Button> ReviewBtn;
  engine::Ref<engine::ui::Text> descText;

  void Awake() override;
  void OnShowBefore() override;
  void OnClickReview();

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
