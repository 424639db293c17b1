/*
 * Slides a bottom bar with a single tween that is built once and reused. ScreenAction stores the
 * requested state and plays or restarts the tween; the tween's step and complete callbacks then
 * flip appear and read screenAction to decide whether to pause or restart it. The template builds
 * the plate and the tween and connects the callbacks.
 */
#include "village/HudTowerBottom.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

// A request that already matches appear leaves the tween alone. Since appear starts true, a first
// call with true only stores the flag.
void HudTowerBottom::ScreenAction(bool value) {
  engine::tween::TweenAnimation* tween = appearTween.get();
  if (tween && value && !appear)
    tween->Play();
  else if (tween && !value && appear)
    tween->Restart();
  screenAction = value;
}

bool HudTowerBottom::IsScreenTopOn() const {
  engine::ui::Canvas* bar = canvas();
  return bar && bar->sortingOrder() == TopOrder;
}

void HudTowerBottom::ScreenTopOn(bool value) {
  if (engine::ui::Canvas* bar = canvas()) bar->sortingOrder(value ? TopOrder : NormalOrder);
}

void HudTowerBottom::OnScreenActionStep() {
  appear = false;
  if (!screenAction)
    if (engine::tween::TweenAnimation* tween = appearTween.get()) tween->Pause();
}

void HudTowerBottom::OnScreenActionComplete() {
  appear = true;
  if (!screenAction)
    if (engine::tween::TweenAnimation* tween = appearTween.get()) tween->Restart();
}

void HudTowerBottom::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "HudTowerBottom",
      [](engine::GameObject& root) {
        auto& bar = root.AddComponent<HudTowerBottom>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, bar, Kestovar::UIBaseType::Ingame, false);
        engine::GameObject& plate = Kestovar::SharedPopups::AddBox(root, "Bottom", {0, -860}, {1080, 200});
        plate.AddComponent<engine::ui::Image>().color({0.15f, 0.12f, 0.1f, 0.9f});
        // The bar slides down out of the way and back.
        auto& tween = plate.AddComponent<engine::tween::TweenAnimation>();
        tween.type = engine::tween::TweenAnimation::Type::Move;
        // Relative to the plate's start: from y -860 the slide ends at -1160.
        tween.endValueV3 = {0, -300, 0};
        tween.isRelative = true;
        tween.duration = 0.3f;
        tween.autoPlay = false;
        // The tween must survive its own end, because ScreenAction and the callbacks go on using
        // it.
        tween.autoKill = false;
        engine::Ref<HudTowerBottom> self(bar);
        tween.onStepComplete.AddListener([self] {
          if (HudTowerBottom* me = self.get()) me->OnScreenActionStep();
        });
        tween.onComplete.AddListener([self] {
          if (HudTowerBottom* me = self.get()) me->OnScreenActionComplete();
        });
        bar.appearTween = &tween;
      },
      true);
}
