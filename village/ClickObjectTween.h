#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ClickCallback;
namespace engine::tween {
class TweenAnimation;
}

// Plays a tween of its object (a bounce) whenever the object's tap target fires.
class ClickObjectTween : public engine::Component {
 public:
  // Both default to the components of the same object.
  engine::Ref<ClickCallback> callback;
  engine::Ref<engine::tween::TweenAnimation> tween;
  // A tap while the tween runs starts it over instead of letting it run on.
  bool clickRestart = false;

  void OnClick();

 protected:
  void Awake() override;
};
