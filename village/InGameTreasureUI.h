#pragma once
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

// The countdown over the treasure while its hunt runs, and the mark of a found treasure. The farm
// puts it at the treasure; it follows nothing.
class InGameTreasureUI : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameTreasureUI;

  engine::Ref<engine::ui::Slider> slider;
  engine::Ref<engine::ui::Text> sliderText;
  engine::Ref<engine::GameObject> doneObject;
  engine::rx::CompositeDisposable disposables;
  int max = 0;

  void Awake() override;
  void OnDestroy() override;
  void Show(bool show);
  void UpdateTime();
  void ShowDoneObject();

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
