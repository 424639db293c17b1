/*
 * Starts each listed particle system in order, skipping empty references.
 */
#include "ui/widgets/PlayParticles.h"

#include "engine/render/ParticleSystem.h"

void PlayParticles::Play() {
  for (auto& particle : particles)
    if (particle) particle->Play();
}
