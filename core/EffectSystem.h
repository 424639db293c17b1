#pragma once

// The pooled and shared effects. Only the call the scene switch makes lives here so far.
class EffectSystem {
 public:
  virtual ~EffectSystem() = default;
  // Releases every pooled and shared effect.
  virtual void Clear() {}
};
