/*
 * Slides a HUD part out of view and back with one tween that is held at its halfway point.
 * ScreenAction records the state asked for, and a request that goes against a half already running
 * is settled by the step or completion call, which reads that state. The canvas order is set
 * separately and leaves the slide alone.
 */
#include "screens/HUDSlide.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"

namespace Kestovar {

HUDSlide::HUDSlide(std::initializer_list<UIBase::HUDType> groups, int normalOrder)
    : aniType(groups), normalOrder_(normalOrder) {}

void HUDSlide::ScreenAction(bool show) {
  // A show during the slide out matches neither branch, because appear is still true; the step
  // then sees screenAction set and lets the tween run on into its return.
  if (show && !appear)
    Resume();
  else if (!show && appear)
    Restart();
  screenAction = show;
}

void HUDSlide::OnScreenActionStep() {
  appear = false;
  if (!screenAction) Pause();
}

void HUDSlide::OnScreenActionComplete() {
  appear = true;
  // A hide asked for during the return had to wait for this point, since appear was false until
  // now.
  if (!screenAction) Restart();
}

bool HUDSlide::IsScreenTopOn() const {
  engine::ui::Canvas* canvas = SlideCanvas();
  return canvas && canvas->sortingOrder() == TopOrder;
}

void HUDSlide::ScreenTopOn(bool on) {
  if (engine::ui::Canvas* canvas = SlideCanvas()) canvas->sortingOrder(on ? TopOrder : normalOrder_);
}

void HUDSlide::ApplyNormalOrder() {
  if (engine::ui::Canvas* canvas = SlideCanvas()) canvas->sortingOrder(normalOrder_);
}

void HUDSlide::Resume() {
  for (const auto& tween : appearTween)
    if (tween) tween->Play();
}

void HUDSlide::Restart() {
  for (const auto& tween : appearTween)
    if (tween) tween->Restart();
}

void HUDSlide::Pause() {
  for (const auto& tween : appearTween)
    if (tween) tween->Pause();
}

engine::tween::TweenAnimation& HUDSlide::AddSlideTween(engine::GameObject& target, float distanceX,
                                                       float distanceY, float duration) {
  auto& tween = target.AddComponent<engine::tween::TweenAnimation>();
  tween.type = engine::tween::TweenAnimation::Type::AnchorPos;
  tween.isRelative = true;
  tween.endValueV3 = {distanceX, distanceY, 0};
  tween.duration = duration;
  tween.loops = 2;
  tween.loopType = engine::tween::LoopType::Yoyo;
  tween.autoPlay = false;
  // The finished tween must survive, as the next hide restarts this same one.
  tween.autoKill = false;
  tween.ignoreTimeScale = true;
  return tween;
}

void HUDSlide::BindSlideTween(engine::tween::TweenAnimation& tween, std::function<HUDSlide*()> part) {
  // The last loop's end is reported as a step too, just before the completion, which settles it.
  tween.onStepComplete.AddListener([part] {
    if (HUDSlide* slide = part()) slide->OnScreenActionStep();
  });
  tween.onComplete.AddListener([part] {
    if (HUDSlide* slide = part()) slide->OnScreenActionComplete();
  });
}

}  // namespace Kestovar
