#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {
class AnimationCurve;
}

namespace engine::tween::detail {

using Action = std::function<void()>;

// Timing, loops, easing and callbacks shared by value tweens and sequences. Owned by the
// TweenRunner while it lives (or by its sequence when nested); handles share it.
class TweenCore {
 public:
  static constexpr double kSlack = 1e-6;  // the engine's tolerance on accumulated time

  TweenCore();
  virtual ~TweenCore();
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings.
  Ease ease = Ease::Unset;
  std::shared_ptr<const AnimationCurve> curve;  // replaces the ease when set
  float delay = 0;
  int loops = 1;                                // -1: endless
  LoopType loopType = LoopType::Restart;
  bool unscaled = false, autoKill = true, relative = false, from = false;
  std::string id;
  const void* target = nullptr;                 // identity only, never dereferenced
  int targetInstanceId = 0;
  int ownerInstanceId = 0;                      // the scene object of the target, when it has one
  Action onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  bool active = true, playing = true, startedUp = false, complete = false;
  bool touched = false;                         // rendered at least once since the last rewind
  int completedLoops = 0;
  double elapsed = 0;                           // delay included
  int holdFrame = 0;                            // no advance in this frame (creation, play, restart)
  TweenCore* parent = nullptr;                  // the sequence driving it

  virtual double duration() const = 0;          // one loop, without the delay
  virtual bool isSequence() const { return false; }
  int loopCount() const { return loops == 0 ? 1 : loops; }
  double fullDuration() const;                  // delay + loops; infinity when endless

  // Renders the state at `elapsed`: start-up, value, loop and completion callbacks. Moving
  // backward (a sequence going back) fires no loop or completion callbacks.
  void Render(bool forward);
  // Back to the start value without callbacks, keeping the start values read at start-up.
  virtual void ResetToStart();

  // Controls of a free tween (the handle checks that it is not nested).
  void Play();
  void Pause();
  void Restart(bool includeDelay);
  void Rewind(bool includeDelay);
  void Complete();
  void Kill(bool complete);
  void Goto(double seconds, bool andPlay);
  bool IsTweening() const;

  // Drops every stored function, which breaks cycles through captured handles.
  virtual void ClearFunctions();

 protected:
  virtual void Startup() = 0;
  // Applies loop `loop` at eased fraction `fraction` (position `position` in [0, 1] of the leg).
  virtual void Apply(int loop, float fraction, float position) = 0;
  virtual void KillNested() {}
  virtual Ease defaultEase() const { return kDefaultEase; }

  bool Fire(const Action& callback);            // false when the tween died in it
  void ApplyLeg(int loop, float u);
  void DoKill();
};

}  // namespace engine::tween::detail
