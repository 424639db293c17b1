#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/system/Vector3.h"

namespace engine {
class Transform;
}
class EffectSystem;

// Base of every short-lived visual effect. Instances come from EffectSystem, either shared (one per
// class, replayed in place) or pooled (returned to a free list when done).
class Effect : public engine::Component {
 public:
  // The template's particle systems, in template order.
  std::vector<engine::Ref<engine::ParticleSystem>> particles;
  // Followed each frame while it exists.
  engine::Ref<engine::Transform> FollowTrans;
  // Returns itself to its pool once deltaTime reaches targetTime.
  bool autoRemove = false;
  float deltaTime = 0;
  float targetTime = 1;

  // Moves to worldPos, plays the particles, then follows followTrans (none stops following).
  virtual void Play(engine::Vector3 worldPos, engine::Transform* followTrans);
  // Plays the particles in place.
  virtual void Play();
  virtual void Stop();
  // The per-frame step: follow, then the automatic return.
  void Update() override;
  // Goes back to the pool through the effect system.
  virtual void OnForceCollect();
  // Undoes per-use state as the instance goes back to the pool.
  virtual void Reset() {}

  // Leaves deltaTime alone: a reused instance keeps the time it had counted.
  void SetAutoRemove(bool value, float time);

  // The system that loaded this instance; none for instances made elsewhere.
  EffectSystem* Owner() const { return owner_; }

 private:
  friend class EffectSystem;
  EffectSystem* owner_ = nullptr;
  bool inFreeList_ = false;
  // Its place in its system's list of instances that are out; none while it is not out.
  static constexpr std::size_t kNotOut = static_cast<std::size_t>(-1);
  std::size_t outAt_ = kNotOut;
};
