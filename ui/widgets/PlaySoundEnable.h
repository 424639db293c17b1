#pragma once
#include <string>

#include "engine/core/Component.h"

// A sound, or a music swap, for as long as the object is shown.
class PlaySoundEnable : public engine::Component {
 public:
  std::string keySound;
  // Music: swapped in when shown, the remembered music back when hidden.
  bool BGM = false;

  void OnEnable() override;
  void OnDisable() override;
};
