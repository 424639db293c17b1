/*
 * Builds and fills the hit-point bars of units, in a small and a big size. BuildBar makes both
 * templates and hands the slider and text to the component. Awake gives the slider a range of 0 to
 * 1, and SetHp turns current and maximum hit points into a ratio and a line of text.
 */
#include "battle/InGameUnitHpUI.h"

#include <string>

#include "core/Config.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/system/SafeMath.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

namespace {

// A bar of the given width: the gauge with its fill and the "cur/max" line above it.
template <class T>
void BuildBar(engine::GameObject& root, float width, int fontSize) {
  auto& bar = root.AddComponent<T>();
  bar.TrackingPos = true;
  engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, width + 2, 30);
  engine::ui::Image* fill = nullptr;
  bar.hpSlider = &Kestovar::SharedPopups::AddGauge(look, "HpSlider", {0, -8}, {width, 10},
                                                   {0.85f, 0.25f, 0.2f, 1}, &fill);
  bar.hpText = &Kestovar::SharedPopups::AddText(look, "HpText", {0, 7}, {width + 2, 16}, fontSize);
  // Only the big bar has sliderImg, so this must be a compile-time choice: a plain if would not
  // compile for the small bar.
  if constexpr (std::is_same_v<T, InGameUnitHpUIBig>) bar.sliderImg = fill;
}

}  // namespace

void InGameUnitHpUI::Awake() {
  // SetHp writes a fraction, so the range must be 0 to 1 whatever the maximum hit points are.
  if (engine::ui::Slider* slider = hpSlider.get()) {
    slider->minValue(0);
    slider->maxValue(1);
  }
}

void InGameUnitHpUI::SetHp(int cur, int max) {
  // Both numbers become floats first, since an integer division would drop the fraction: 30 of 120
  // gives 0.25.
  if (engine::ui::Slider* slider = hpSlider.get())
    slider->value(engine::SafeDivF(static_cast<float>(cur), static_cast<float>(max)));
  if (engine::ui::Text* text = hpText.get()) text->text(engine::Format("{0}/{1}", cur, max));
}

void InGameUnitHpUIBig::SetCamp(bool value) {
  engine::ui::Image* fill = sliderImg.get();
  Kestovar::Config* config = Kestovar::Config::Instance();
  // Without the fill or the configuration the bar keeps the colour it was built with.
  if (fill && config) fill->color(config->GetImageColor(value ? "ItemBattle_HPHero" : "ItemBattle_HPBoss"));
}

void InGameUnitHpUI::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(InGameUnitHpUI::uiPath.Path), "InGameUnitHpUI",
      [](engine::GameObject& root) { BuildBar<InGameUnitHpUI>(root, 40, 12); }, true);
  catalog.RegisterTemplate(
      std::string(InGameUnitHpUIBig::uiPath.Path), "InGameUnitHpUIBig",
      [](engine::GameObject& root) { BuildBar<InGameUnitHpUIBig>(root, 80, 14); }, true);
}
