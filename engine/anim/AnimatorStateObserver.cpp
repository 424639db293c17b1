/*
 * Ends the three state streams when the component is destroyed.
 */
#include "engine/anim/AnimatorStateObserver.h"

namespace engine::anim {

void AnimatorStateObserver::OnDestroy() {
  entered_.OnCompleted();
  exited_.OnCompleted();
  updated_.OnCompleted();
}

}  // namespace engine::anim
