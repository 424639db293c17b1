#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class SkeletonGraphic;
}
}  // namespace engine

// The coin going into the fever machine: plays once, then the page closes itself.
class PageFeverInsertCoin : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageFeverInsertCoin;

  engine::Ref<engine::ui::SkeletonGraphic> coinSkeleton;

  void OnEnable() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  engine::Routine PlayCoin();
};
