#pragma once
#include "engine/core/Component.h"
#include "engine/system/Color.h"

namespace engine {

// Particles are simulated as a state only: playing, emitting and the system time.
class ParticleSystem : public Component {
 public:
  struct Main {
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    Color startColor = Color::white;
    float startLifetime = 1;
    bool useUnscaledTime = false;
  } main;

  ParticleSystem();
  ~ParticleSystem() override;

  // Starts a stopped (or finishing) system at time 0; a playing one is left alone.
  void Play(bool withChildren = true);
  // Stops emitting; the last particles live out their lifetime unless cleared.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // A non-looping system plays until its last particles die: duration + start lifetime.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isEmitting() const;
  bool isStopped() const { return state_ == State::Stopped; }
  float time() const { return static_cast<float>(time_); }

  void OnEnable() override;
  void Advance();

 private:
  enum class State { Stopped, Playing, Stopping };
  template <class F>
  void ForTree(bool withChildren, F f);
  State state_ = State::Stopped;
  double time_ = 0;
  double stopAt_ = 0;   // Stopping: when the last particles are gone
  int holdFrame_ = -1;
};

namespace detail {
void TickParticleSystems();
}

}  // namespace engine
