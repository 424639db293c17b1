#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

// The bonfire's gauge on the world canvas: torches held against torches needed, and, once they
// suffice, the caption of the next era with its era-up button.
class InGameFireUI : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameFireUI;
  // How long the slider takes to reach a new count.
  static constexpr float ProgressSeconds = 0.7f;

  engine::Ref<engine::ui::Text> nextEraText;
  engine::Ref<engine::ui::Slider> slider;
  engine::Ref<engine::ui::Image> sliderFill;
  engine::Ref<engine::ui::Text> count;
  engine::Ref<engine::GameObject> eraUpObject;
  engine::Ref<engine::ui::Button> eraUpBtn;

  void SetCount(int cur, int max, bool smooth);
  void SetProgress(float target, std::function<void()> finish);
  void SetOnClickEraUp(std::function<void()> action);
  void SetTutorialCount(int cur, int max);

  // cur / max; a gauge without a maximum is full as soon as it holds anything.
  static float Fraction(int cur, int max);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;

 private:
  void Finish(int cur, int max, float fraction);
  void WriteCount(int cur, int max);
  std::function<void()> onEraUp_;
};
