#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// The drawing side of a particle system: only its sorting matters here.
class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
