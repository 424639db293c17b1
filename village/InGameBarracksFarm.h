#pragma once
#include "engine/core/Component.h"

// The farm of the village. Its farmers, treasure hunt and widgets come with the farm; the stage sets it up
// and tells it of era changes.
class InGameBarracksFarm : public engine::Component {
 public:
  // Set-up, once, by the village stage.
  void Init() {}
  // The era's look, on every era change.
  void OnChangeEraObj() {}
};
