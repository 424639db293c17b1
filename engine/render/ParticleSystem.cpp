/*
 * Runs particle systems as small state machines on a clock: Play starts one, Stop either ends it
 * at once or lets it drain, and Advance moves its time and ends it when due. TickParticleSystems
 * drives Advance through a registry that instances join in their constructor and leave in their
 * destructor.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/anim/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr double kSlack = 1e-6;
detail::ComponentRegistry<ParticleSystem>& Registry() {
  static detail::ComponentRegistry<ParticleSystem> r;
  return r;
}
}  // namespace

ParticleSystem::ParticleSystem() { Registry().Add(this); }
ParticleSystem::~ParticleSystem() { Registry().Remove(this); }

namespace {
// Self, then the children in pre-order, inactive ones included; without building a list (every
// pooled effect with particles plays them each time it shows).
template <class F>
void ForEachInTree(const GameObject& g, F& f) {
  g.ForEachComponent<ParticleSystem>(f);
  for (Transform* child : g.transform().children()) ForEachInTree(child->gameObject(), f);
}
}  // namespace

template <class F>
void ParticleSystem::ForTree(bool withChildren, F f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  ForEachInTree(gameObject(), f);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    if (p.state_ == State::Playing) return;
    p.state_ = State::Playing;
    p.time_ = 0;
    // Advance skips the frame recorded here, so a system started mid-frame still reads time 0 at
    // its end.
    p.holdFrame_ = Time::frameCount();
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForTree(withChildren, [clear](ParticleSystem& p) {
    if (p.state_ == State::Stopped) return;
    if (clear || p.main.startLifetime <= 0) {
      p.state_ = State::Stopped;
      p.time_ = 0;
      return;
    }
    if (p.state_ == State::Playing) {
      p.state_ = State::Stopping;
      // Stopping at time 0.4 with a lifetime of 1 sets the end to 1.4. A second Stop without clear
      // finds Stopping and does not push it back.
      p.stopAt_ = p.time_ + p.main.startLifetime;
    }
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    // A playing system is left running; only one that is draining ends here.
    if (p.state_ == State::Stopping) {
      p.state_ = State::Stopped;
      p.time_ = 0;
    }
  });
}

bool ParticleSystem::isEmitting() const {
  return state_ == State::Playing && (main.loop || time_ + kSlack < main.duration);
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::Advance() {
  if (state_ == State::Stopped || !isActiveAndEnabled() || markedForDestroy()) return;
  if (holdFrame_ == Time::frameCount()) return;
  time_ += main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (state_ == State::Playing && !main.loop &&
      time_ + kSlack >= static_cast<double>(main.duration) + std::max(0.0f, main.startLifetime)) {
    // The time is kept, so time() reports the end value until the next Play resets it.
    state_ = State::Stopped;
  } else if (state_ == State::Stopping && time_ + kSlack >= stopAt_) {
    state_ = State::Stopped;
  }
}

namespace detail {
void TickParticleSystems() {
  Registry().ForEachLive([](ParticleSystem& c) { c.Advance(); });
}
}  // namespace detail

}  // namespace engine
