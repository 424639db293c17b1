/*
 * Wraps a callback in a small coroutine that waits and then calls it, started on the host
 * component. Callback and wait length are taken by value, so they live in the coroutine frame
 * across the wait; an empty callback is skipped.
 */
#include "engine/routine/Delay.h"

#include "engine/core/Component.h"

namespace engine {

Routine Delay::SecondsRoutine(float seconds, std::function<void()> fn) {
  co_await WaitForSeconds{seconds};
  if (fn) fn();
}

Routine Delay::RealtimeRoutine(float seconds, std::function<void()> fn) {
  co_await WaitForSecondsRealtime{seconds};
  if (fn) fn();
}

Routine Delay::FramesRoutine(int endsOfFrame, std::function<void()> fn) {
  for (int i = 0; i < endsOfFrame; ++i) co_await WaitForEndOfFrame{};
  if (fn) fn();
}

RoutineHandle Delay::AfterSeconds(Component& host, float seconds, std::function<void()> fn) {
  return host.StartCoroutine(SecondsRoutine(seconds, std::move(fn)));
}

RoutineHandle Delay::AfterRealtime(Component& host, float seconds, std::function<void()> fn) {
  return host.StartCoroutine(RealtimeRoutine(seconds, std::move(fn)));
}

RoutineHandle Delay::AfterFrames(Component& host, int endsOfFrame, std::function<void()> fn) {
  if (endsOfFrame <= 0) {
    if (fn) fn();
    // The empty handle reports itself done, which matches a callback that has already run.
    return {};
  }
  return host.StartCoroutine(FramesRoutine(endsOfFrame, std::move(fn)));
}

}  // namespace engine
