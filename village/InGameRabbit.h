#pragma once
#include "engine/core/Component.h"

// The gem rabbit of the village. It comes with the rabbit; the stage sets it up.
class InGameRabbit : public engine::Component {
 public:
  // Set-up, once, by the village stage.
  void Init() {}
};
