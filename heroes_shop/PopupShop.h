#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class Transform;
}  // namespace engine

// The shop screen. Its tabs and products come with the shop; here is the screen the side column
// opens, counting how often it was asked to show, with the hero draw buttons a quest points at.
class PopupShop : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupShop;

  int showCount = 0;
  // The draw buttons of the hero draws, in the order they stand.
  std::vector<engine::Ref<engine::Transform>> gachaBtns;

  void Show() override {
    ++showCount;
    UIBase::Show();
  }

  // Where a hero-draw quest points: the transform of every draw button.
  std::vector<engine::Transform*> GetBtnPos() const;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
