/*
 * Keeps a tween's clock and turns it into a loop number, a position within that loop and
 * callbacks. Whoever drives the tween sets elapsed and then calls Render, which starts it up once
 * the delay has passed, closes skipped loops, applies the value and handles completion. Callbacks
 * go through Fire, whose result tells the caller to stop when the tween was killed inside one.
 * DoKill marks the tween dead and hands it to the runner, which clears its functions later.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/platform/Debug.h"
#include "engine/time/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenRunner.h"

namespace engine::tween::detail {

TweenCore::TweenCore() : holdFrame(Time::frameCount()) {}
TweenCore::~TweenCore() = default;

// A delay of 0.5 with three loops of 2 seconds gives 6.5.
double TweenCore::fullDuration() const {
  if (loopCount() < 0) return std::numeric_limits<double>::infinity();
  return delay + duration() * loopCount();
}

// Exceptions are logged and swallowed here, so a failing callback does not stop the tween.
bool TweenCore::Fire(const Action& callback) {
  if (callback) {
    try {
      callback();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Tween callback threw: ") + e.what());
    } catch (...) {
      Debug::LogError("Tween callback threw");
    }
  }
  return active;
}

void TweenCore::ApplyLeg(int loop, float u) {
  // Odd loops of a yoyo run back: in loop 1 at u 0.25 the position is 0.75. Mirroring before the
  // ease makes the way back retrace the same values.
  bool backward = loopType == LoopType::Yoyo && (loop % 2) == 1;
  float position = backward ? 1 - u : u;
  float fraction;
  if (curve) {
    // A curve is authored over its own time range; the leg is mapped onto it.
    fraction = curve->Evaluate(position * curve->length());
  } else {
    fraction = Evaluate(ease == Ease::Unset ? defaultEase() : ease, position);
  }
  Apply(loop, fraction, position);
}

void TweenCore::Render(bool forward) {
  if (!active) return;
  if (!startedUp) {
    if (!forward || elapsed + kSlack < delay) return;
    // Set before Startup and the callbacks, so a Goto called from onStart renders without starting
    // up a second time.
    startedUp = true;
    Startup();
    if (!Fire(onStart)) return;
    if (!Fire(onPlay)) return;
  }
  touched = true;
  const double d = duration();
  const int count = loopCount();
  const bool endless = count < 0;
  // With delay 0.5, duration 2 and 3 loops, elapsed 5 gives 4.5 here, hence k 2 and u 0.25.
  const double lt = std::max(0.0, elapsed - delay);
  bool finished;
  int k;
  float u;
  if (d <= 0) {
    finished = true;  // an endless zero-length tween would loop forever in one pass: it ends
    k = endless ? 0 : count - 1;
    u = 1;
  } else {
    finished = !endless && lt + kSlack >= d * count;
    if (finished) {
      k = count - 1;
      u = 1;
    } else {
      // The slack counts a loop as done when rounding left the time just short of its end. The
      // remainder may then be slightly negative, which the clamp turns into 0.
      double loopsDone = std::floor((lt + kSlack) / d);
      k = loopsDone >= INT_MAX ? INT_MAX - 1 : static_cast<int>(loopsDone);
      u = static_cast<float>(std::clamp((lt - k * d) / d, 0.0, 1.0));
    }
  }
  if (forward) {
    // Loops passed over in this step end one by one, so sequences fire what lies inside them.
    while (completedLoops < k) {
      ApplyLeg(completedLoops, 1);
      ++completedLoops;
      if (!Fire(onStepComplete)) return;
    }
  } else {
    // Loops that were stepped back over will fire onStepComplete again on the way forward.
    completedLoops = std::min(completedLoops, k);
    complete = false;
  }
  ApplyLeg(k, u);
  if (!Fire(onUpdate)) return;
  if (!finished) {
    complete = false;
    return;
  }
  // A tween already complete can be rendered at its end again without repeating the final
  // callbacks.
  if (!forward || complete) return;
  // The loop above stops at the last index, so the final loop is counted and reported here: of
  // three, two end there and one here.
  completedLoops = endless ? k + 1 : count;
  if (!Fire(onStepComplete)) return;
  complete = true;
  if (!Fire(onComplete)) return;
  // Nested tweens stay active after completing, whatever their auto-kill setting.
  if (autoKill && parent == nullptr) DoKill();
}

void TweenCore::ResetToStart() {
  elapsed = 0;
  completedLoops = 0;
  complete = false;
  touched = false;
  // Before start-up no start values have been read, so there is nothing to apply.
  if (startedUp) ApplyLeg(0, 0);
}

void TweenCore::Play() {
  if (!active || complete || playing) return;
  playing = true;
  holdFrame = Time::frameCount();
  // The first onPlay belongs to Render at start-up; this one covers resuming later.
  if (startedUp) Fire(onPlay);
}

void TweenCore::Pause() {
  if (active) playing = false;
}

// Start-up is not repeated, so onStart stays silent the second time and the old start values are
// reused.
void TweenCore::Restart(bool includeDelay) {
  if (!active) return;
  ResetToStart();
  elapsed = includeDelay ? 0 : delay;
  playing = true;
  holdFrame = Time::frameCount();
  if (startedUp) Fire(onPlay);
}

void TweenCore::Rewind(bool includeDelay) {
  if (!active) return;
  ResetToStart();
  elapsed = includeDelay ? 0 : delay;
  playing = false;
}

void TweenCore::Complete() {
  if (!active || complete) return;
  // The count must become finite before fullDuration is used. With 4 loops completed it becomes 5,
  // and it stays so for later restarts.
  if (loops < 0) loops = std::max(1, completedLoops + 1);  // an endless tween ends its current loop
  elapsed = fullDuration();
  Render(true);
}

void TweenCore::Kill(bool completeFirst) {
  if (!active) return;
  if (completeFirst) Complete();
  // Completing may already have killed the tween through auto-kill.
  if (active) DoKill();
}

void TweenCore::DoKill() {
  if (!active) return;
  // Cleared first, so that a Kill from within onKill returns at once and the callback fires a
  // single time.
  active = false;
  playing = false;
  KillNested();
  Fire(onKill);
  TweenRunner::Instance().Retire(this);
}

void TweenCore::Goto(double seconds, bool andPlay) {
  if (!active) return;
  // Seconds include the delay. For an endless tween the upper bound is infinity.
  double target = std::clamp(seconds, 0.0, fullDuration());
  bool forward = target >= elapsed;
  elapsed = target;
  // A tween that has not started and stays within its delay just has its clock moved.
  if (!startedUp && forward && target + kSlack >= delay) {
    Render(true);
  } else if (startedUp) {
    Render(forward);
  }
  if (!active) return;
  if (andPlay) {
    if (!playing && !complete) {
      playing = true;
      holdFrame = Time::frameCount();
    }
  } else {
    playing = false;
  }
}

bool TweenCore::IsTweening() const {
  if (!active || complete) return false;
  // A nested tween's own playing flag is ignored; the sequence decides.
  if (parent) return parent->IsTweening();
  return playing;
}

void TweenCore::ClearFunctions() {
  onStart = onPlay = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

}  // namespace engine::tween::detail
