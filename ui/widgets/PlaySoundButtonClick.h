#pragma once
#include <string>

#include "engine/core/Component.h"

// Plays a sound on every click of the button on this object.
class PlaySoundButtonClick : public engine::Component {
 public:
  std::string keySound;
  void Awake() override;
};
