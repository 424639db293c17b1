#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/system/Vector2.h"

// The tap target of a world object: the village camera's hit test calls it with the tapped
// object's tag, and when that is the tag it waits for, it fires its event (the object's tap
// handler, bound where the object is built) and the tap animation.
class ClickCallback : public engine::Component {
 public:
  // The tap handler's event, with the screen position of the tap.
  class ColliderClickedEvent : public engine::Event<engine::Vector2> {};

  std::string targetTagName;
  ColliderClickedEvent OnCallback;
  // Set by ClickObjectTween.
  std::function<void()> OnClickAnim;

  // With another tag nothing happens, not even the sound.
  void Click(const std::string& tag, engine::Vector2 position);
  // Fires the target as if tapped where the pointer is, without the tag test or the sound.
  void TutorialClick();
};
