#pragma once
#include "engine/core/Component.h"

// The bonfire of the village. Its torches and era progress come with the bonfire; the stage sets it up and
// tells it of era changes.
class InGameFire : public engine::Component {
 public:
  // Set-up, once, by the village stage.
  void Init() {}
  // The era's look, on every era change.
  void OnChangeEraObj() {}
};
