#pragma once
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Component;

// Callbacks after a time or a number of frame ends, run as routines on a host component.
struct Delay {
  static RoutineHandle AfterSeconds(Component& host, float seconds, std::function<void()> fn);   // scaled
  static RoutineHandle AfterRealtime(Component& host, float seconds, std::function<void()> fn);  // unscaled
  // endsOfFrame <= 0: fn runs inside the call; otherwise at the n-th end of frame after the call.
  static RoutineHandle AfterFrames(Component& host, int endsOfFrame, std::function<void()> fn);
  static Routine SecondsRoutine(float seconds, std::function<void()> fn);
  static Routine RealtimeRoutine(float seconds, std::function<void()> fn);
  static Routine FramesRoutine(int endsOfFrame, std::function<void()> fn);
};

}  // namespace engine
