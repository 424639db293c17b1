/*
 * Runs four tickers in a fixed sequence, so events sent by animators and animations land before
 * particles and audio advance.
 */
#include "engine/anim/AnimationPass.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"

namespace engine::detail {

void TickAnimation() {
  anim::detail::TickAnimators();
  anim::detail::TickAnimations();
  TickParticleSystems();
  TickAudioSources();
}

}  // namespace engine::detail
