#pragma once
#include "engine/core/Component.h"

// Removes its object when its animation says so ("Release").
class AutoReleaseReceiver : public engine::Component {
 public:
  // Through the asset loader when the loader made the object, else a plain destroy.
  void Release();
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
