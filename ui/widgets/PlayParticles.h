#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

// Plays a list of particle systems together.
class PlayParticles : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particles;
  void Play();
};
