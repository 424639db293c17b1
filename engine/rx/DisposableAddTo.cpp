/*
 * Ties a subscription to the life of an engine object by disposing it from the object's destroy
 * listener.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Debug.h"
#include "engine/rx/Disposable.h"

namespace engine::rx {

namespace {
void TieToLife(Object& owner, Disposable& d) {
  if (!owner.isAlive()) {
    // Nothing would ever end it: its owner is gone already.
    Debug::LogWarning("AddTo an object already destroyed: the subscription is disposed at once");
    d.Dispose();
    return;
  }
  // The listener keeps its own copy of the handle, so the caller may drop theirs or dispose early.
  owner.AddDestroyListener([d]() mutable { d.Dispose(); });
}
}  // namespace

Disposable& Disposable::AddTo(GameObject& owner) {
  TieToLife(owner, *this);
  return *this;
}

Disposable& Disposable::AddTo(Component& owner) {
  TieToLife(owner, *this);
  return *this;
}

}  // namespace engine::rx
