#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace engine::anim {

// Streams of the state changes of the animator on the same object; they emit after the state
// behaviours, during the animation pass.
class AnimatorStateObserver : public Component {
 public:
  rx::Observable<StateInfo> Entered() const { return entered_.AsObservable(); }
  rx::Observable<StateInfo> Exited() const { return exited_.AsObservable(); }
  rx::Observable<StateInfo> Updated() const { return updated_.AsObservable(); }

  void OnDestroy() override;

 private:
  friend class Animator;
  rx::Subject<StateInfo> entered_, exited_, updated_;
};

}  // namespace engine::anim

namespace engine {
using anim::AnimatorStateObserver;
}
