#pragma once
#include <string>

#include "engine/core/Component.h"

// Plays a sound on every value change of the drop-down list on this object.
class PlaySoundTmpToggleClick : public engine::Component {
 public:
  std::string keySound;
  void Awake() override;
};
