/*
 * Ends the step from a real-time coroutine, or at once when the delay is zero or negative.
 */
#include "tutorial/TutorialEntityWaitTime.h"

void TutorialEntityWaitTime::StartEntity() {
  TutorialEntity::StartEntity();
  if (waitTime <= 0) {
    Done();
    return;
  }
  StartCoroutine(WaitTime());
}

engine::Routine TutorialEntityWaitTime::WaitTime() {
  co_await engine::WaitForSecondsRealtime{waitTime};
  Done();
}
