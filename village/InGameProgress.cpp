/*
 * Drives two alternative gauges, of which one is shown at a time. auto_ decides which fill
 * UpdateValue writes and which pulse TweenAction restarts, and SetAuto changes it together with
 * the visible object. The template builds both looks with the same helper.
 */
#include "village/InGameProgress.h"

#include "core/Config.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "ui/popups/SharedPopups.h"

// Only the current look is written. After SetAuto the other gauge still has the fill it last
// received, so a caller switching looks should update the value again.
void InGameProgress::UpdateValue(float value) {
  engine::ui::Image* fill = auto_ ? autoProgressImg.get() : progressImg.get();
  if (fill) fill->fillAmount(value);
}

void InGameProgress::SetAuto(bool value) {
  auto_ = value;
  if (engine::GameObject* on = AutoObject.get()) on->SetActive(value);
  if (engine::GameObject* off = NonAutoObject.get()) off->SetActive(!value);
}

void InGameProgress::TweenAction() {
  engine::tween::TweenAnimation* tween = auto_ ? AutoGaugeTween.get() : GaugeTween.get();
  if (tween) tween->Restart();
}

namespace {

// One look: a gauge image filled from the left over a dark back, with the pulse it plays on a
// pay-out.
engine::ui::Image& Gauge(engine::GameObject& look, const char* name, const char* sprite,
                         engine::Ref<engine::tween::TweenAnimation>& pulse) {
  engine::GameObject& box = Kestovar::SharedPopups::AddBox(look, name, {0, 0}, {128, 16});
  Kestovar::SharedPopups::AddImage(box, "Back", {0, 0}, {128, 16}, {0.1f, 0.1f, 0.1f, 0.8f});
  auto& fill = Kestovar::SharedPopups::AddImage(box, "Fill", {0, 0}, {128, 16});
  if (auto* config = Kestovar::Config::Instance()) fill.sprite(config->GetIngameImg(sprite));
  fill.type = engine::ui::ImageType::Filled;
  fill.fillMethod = engine::ui::FillMethod::Horizontal;
  fill.fillAmount(0);
  auto& tween = box.AddComponent<engine::tween::TweenAnimation>();
  tween.type = engine::tween::TweenAnimation::Type::Scale;
  tween.endValueV3 = {1.15f, 1.15f, 1};
  tween.duration = 0.15f;
  // Two yoyo loops are one way out and one back: 0.15 seconds up to scale 1.15 and 0.15 back to
  // the start, 0.3 in all. With autoKill off the tween survives its end, which TweenAction needs
  // to restart it.
  tween.loops = 2;
  tween.loopType = engine::tween::LoopType::Yoyo;
  tween.autoPlay = false;
  tween.autoKill = false;
  pulse = &tween;
  return fill;
}

}  // namespace

void InGameProgress::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameProgress",
      [](engine::GameObject& root) {
        auto& progress = root.AddComponent<InGameProgress>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 128, 16);
        progress.progressImg =
            &Gauge(look, "NonAuto", "Ingame_Progress_FacilityUI_Gauge", progress.GaugeTween);
        // The fill's parent is the box from Gauge, so switching this object hides the back and the
        // pulse along with the fill.
        progress.NonAutoObject = &progress.progressImg->transform().parent()->gameObject();
        progress.autoProgressImg =
            &Gauge(look, "Auto", "Ingame_Progress_FacilityUI_Gauge_Auto", progress.AutoGaugeTween);
        progress.AutoObject = &progress.autoProgressImg->transform().parent()->gameObject();
        // Matches the initial auto_ of false; a new widget is consistent before SetAuto is first
        // called.
        progress.AutoObject->SetActive(false);
      },
      true);
}
