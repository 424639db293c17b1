#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"

namespace engine {
class GameObject;
}
class TutorialEntity;

namespace Kestovar {

// The map's canvas lies over the whole game and takes every touch; a tap step reads the touches
// itself and passes the one that lands on its target on. Over that target, and above the map, the
// step lays this catcher: the touch on the framed target ends here (nothing reaches the target twice,
// nothing under the map reacts), and what lies on top of the target is the step's own piece of it.
// It goes with its step's end.
class TutorialTapCatcher : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerClickHandler {
 public:
  engine::Ref<TutorialEntity> owner;

  // Lays a catcher over the UI element `target` for `step`, drawn just above the tutorial maps.
  static TutorialTapCatcher& Lay(engine::GameObject& target, TutorialEntity& step);

  void OnPointerDown(engine::PointerEventData*) override {}
  void OnPointerClick(engine::PointerEventData*) override {}
  void LateUpdate() override;
};

}  // namespace Kestovar
