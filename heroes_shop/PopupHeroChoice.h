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

// The detail of the hero standing in a slot, with the release that empties the slot. The hero
// screens bring recovery, skills and upgrades.
class PopupHeroChoice : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupHeroChoice;

  int slotIdx = -1;
  int heroIdx = -1;
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Text> gradeText;
  engine::Ref<engine::ui::Button> releaseBtn;
  // Runs after a change of the slot's hero made here (a release), so the opener can refresh.
  std::function<void()> OnHeroChangeEvent;

  // Shows hero `hero` of slot `slot`.
  void Init(int slot, int hero);
  // Takes the hero out of its slot (the village's or the subjugation's that holds it there) and
  // closes the popup.
  void OnClickRelease();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
};
