#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Removes its object when its animation says so ("Release").
class AutoReleaseReceiver : public engine::Component {
 public:
  // Where Release hands the object instead, when set: a pool that hides it for its next use.
  void (*pool)(engine::GameObject& go) = nullptr;

  // Through the asset loader when the loader made the object, else a plain destroy.
  void Release();
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
