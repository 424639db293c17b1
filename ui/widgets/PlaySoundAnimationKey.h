#pragma once
#include <string>

#include "engine/core/Component.h"

// Plays the sounds that the animations of this object name in their "PlaySound" events.
class PlaySoundAnimationKey : public engine::Component {
 public:
  bool mute = false;

  void PlaySound(const std::string& key);
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
