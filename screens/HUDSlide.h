#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/IScreenAction.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
namespace tween {
class TweenAnimation;
}
namespace ui {
class Canvas;
}
}  // namespace engine

namespace Kestovar {

// The slide every HUD part shares while panels cover the screen. A part's tween (or each tween of
// its list) is one move in two halves: out of view, then back; the end of the first half calls
// OnScreenActionStep and the end of the second OnScreenActionComplete, which pause or restart it
// according to the state last asked for. A part derives from this beside UIBase and answers its
// canvas; on top of everything its canvas takes TopOrder, else its own normal order.
class HUDSlide : public IScreenAction {
 public:
  static constexpr int TopOrder = 20000;

  // The part's slide groups.
  std::vector<UIBase::HUDType> aniType;
  // The slide tween, or the list of them; every command goes to each.
  std::vector<engine::Ref<engine::tween::TweenAnimation>> appearTween;
  // The part is in place or sliding out (not yet away).
  bool appear = true;
  // The state last asked for.
  bool screenAction = false;

  const std::vector<UIBase::HUDType>& HudType() const override { return aniType; }
  bool IsScreenAction() const override { return screenAction; }
  void ScreenAction(bool show) override;
  bool IsScreenTopOn() const override;
  void ScreenTopOn(bool on) override;
  // The first half has ended: the part is out of view.
  void OnScreenActionStep();
  // The second half has ended: the part is back.
  void OnScreenActionComplete();

  int NormalOrder() const { return normalOrder_; }

  // The slide tween of a template: two yoyo loops over `distance` from where the target stands,
  // made paused and kept after it ends, on unscaled time like the other screen animations. The
  // first tween a part binds carries its step and completion calls.
  static engine::tween::TweenAnimation& AddSlideTween(engine::GameObject& target, float distanceX,
                                                      float distanceY, float duration = 0.3f);
  // Binds the tween's loop ends to the part's two calls: the end of each loop to the step, the end of
  // the last to the completion as well.
  template <class Part>
  static void BindSlideTween(engine::tween::TweenAnimation& tween, Part& part) {
    engine::Ref<Part> self(&part);
    BindSlideTween(tween, [self]() -> HUDSlide* { return self.get(); });
  }

 protected:
  HUDSlide(std::initializer_list<UIBase::HUDType> groups, int normalOrder);
  // The part's canvas, or none.
  virtual engine::ui::Canvas* SlideCanvas() const = 0;
  // The screen manager has placed the part: its canvas takes the normal order.
  void ApplyNormalOrder();

 private:
  static void BindSlideTween(engine::tween::TweenAnimation& tween, std::function<HUDSlide*()> part);
  void Resume();
  void Restart();
  void Pause();

  int normalOrder_;
};

}  // namespace Kestovar
