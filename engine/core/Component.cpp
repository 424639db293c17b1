/*
 * Forwards a component's name, transform, enabling and routines to whatever holds that state: its
 * object, the current world or the routine scheduler. Naming, enabling and routine calls have a
 * fallback when their target is absent.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }
void Component::name(std::string n) {
  if (gameObject_)
    gameObject_->name(std::move(n));
  else
    Object::name(std::move(n));
}

// Needs an attached component: during construction gameObject_ is still null.
Transform& Component::transform() const { return gameObject_->transform(); }

void Component::enabled(bool value) {
  if (World* w = World::Current())
    w->SetEnabled(*this, value);
  else
    enabled_ = value;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  auto* s = RoutineScheduler::Current();
  if (!s) {
    Debug::LogWarning("StartCoroutine on '" + name() + "' without a running engine: not started");
    // The caller gets a default handle, and the routine is destroyed without being handed to a
    // scheduler.
    return {};
  }
  return s->Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() {
  if (auto* s = RoutineScheduler::Current()) s->StopAllOf(*this);
}

}  // namespace engine
