#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class LayoutGroup;
class Text;
}  // namespace ui
}  // namespace engine

// The level label beside a facility, mirrored for the facilities on the other side of the road.
class InGameSlotCondition : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameSlotCondition;

  engine::Ref<engine::ui::Text> text;
  // Children mirrored with the widget, so that their own pictures read the right way round.
  std::vector<engine::Ref<engine::GameObject>> scaleComponents;
  engine::Ref<engine::ui::LayoutGroup> layoutGroup;

  void SetLvCnt(int cnt);
  // Left: as built; otherwise mirrored, with the layout's order reversed.
  void SetDir(bool Left);

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
