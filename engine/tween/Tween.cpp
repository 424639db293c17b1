/*
 * Turns calls on a shared handle into settings and commands for the core behind it, and offers
 * free functions that act on tweens found by target or id. Launch puts a new core into the
 * runner's live list and wraps it, so runner and handle share ownership. The setters write fields
 * that the core reads when it starts up or renders. Play controls pass through Controllable first,
 * while Kill does its own check because it accepts nested tweens. The free functions work on a
 * list copied out by Matching, so callbacks may add or kill tweens during the walk.
 */
#include "engine/tween/Tween.h"

#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenRunner.h"

namespace engine::tween {

// The curve is dropped because ApplyLeg prefers it to the ease; if it stayed, the new ease would
// have no effect.
Tween& Tween::SetEase(Ease e) {
  if (core_) {
    core_->ease = e;
    core_->curve.reset();
  }
  return *this;
}
Tween& Tween::SetEase(const AnimationCurve& c) {
  if (core_) core_->curve = std::make_shared<AnimationCurve>(c);
  return *this;
}
// Refused after start-up, since the elapsed time counts the delay and a change would shift the
// playhead within the loops. Negative values become 0.
Tween& Tween::SetDelay(float s) {
  if (core_ && !core_->startedUp) core_->delay = s > 0 ? s : 0;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (!core_) return *this;
  if (core_->parent && loops < 0) {
    Debug::LogWarning("Tween: a nested tween cannot loop endlessly; loops unchanged");
    return *this;
  }
  // Any negative count is stored as -1 and 0 becomes 1, so -5 means endless and 0 plays once.
  core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  core_->loopType = type;
  return *this;
}
Tween& Tween::SetUnscaled(bool u) {
  if (core_) core_->unscaled = u;
  return *this;
}
Tween& Tween::SetAutoKill(bool k) {
  if (core_) core_->autoKill = k;
  return *this;
}
Tween& Tween::SetId(std::string id) {
  if (core_) core_->id = std::move(id);
  return *this;
}
Tween& Tween::SetRelative(bool r) {
  if (core_) core_->relative = r;
  return *this;
}
Tween& Tween::From() {
  if (core_) core_->from = true;
  return *this;
}
// Stores the address with its instance id, plus the id of the scene object that owns the target.
// Without an owner the target itself is watched, so its own destruction kills the tween. An empty
// reference clears all three fields and registers no listener.
Tween& Tween::SetTarget(Ref<Object> target) {
  if (!core_) return *this;
  Object* o = target.get();
  core_->target = o;
  core_->targetInstanceId = o ? o->GetInstanceID() : 0;
  core_->ownerInstanceId = 0;
  if (!o) return *this;
  GameObject* owner = nullptr;
  if (auto* g = dynamic_cast<GameObject*>(o)) owner = g;
  else if (auto* c = dynamic_cast<Component*>(o)) owner = &c->gameObject();
  else if (auto* t = dynamic_cast<Transform*>(o)) owner = &t->gameObject();
  Object* watched = owner ? static_cast<Object*>(owner) : o;
  core_->ownerInstanceId = watched->GetInstanceID();
  detail::TweenRunner::Instance().Watch(*watched);
  return *this;
}

Tween& Tween::OnStart(Action a) { if (core_) core_->onStart = std::move(a); return *this; }
Tween& Tween::OnPlay(Action a) { if (core_) core_->onPlay = std::move(a); return *this; }
Tween& Tween::OnUpdate(Action a) { if (core_) core_->onUpdate = std::move(a); return *this; }
Tween& Tween::OnStepComplete(Action a) { if (core_) core_->onStepComplete = std::move(a); return *this; }
Tween& Tween::OnComplete(Action a) { if (core_) core_->onComplete = std::move(a); return *this; }
Tween& Tween::OnKill(Action a) { if (core_) core_->onKill = std::move(a); return *this; }

// Gate for the playback controls: empty and killed tweens are refused silently, nested ones with a
// warning that names the call. The core methods do not test for a parent themselves, so new
// controls need this check as well.
bool Tween::Controllable(const char* what) const {
  if (!core_ || !core_->active) return false;
  if (core_->parent) {
    Debug::LogWarning(std::string("Tween: ") + what + " on a tween nested in a sequence is ignored");
    return false;
  }
  return true;
}

void Tween::Play() { if (Controllable("Play")) core_->Play(); }
void Tween::Pause() { if (Controllable("Pause")) core_->Pause(); }
void Tween::Restart(bool includeDelay) { if (Controllable("Restart")) core_->Restart(includeDelay); }
void Tween::Rewind(bool includeDelay) { if (Controllable("Rewind")) core_->Rewind(includeDelay); }
void Tween::Complete() { if (Controllable("Complete")) core_->Complete(); }
void Tween::Goto(float s, bool andPlay) { if (Controllable("Goto")) core_->Goto(s, andPlay); }

// Skips Controllable so that nested tweens are accepted; for them the complete flag is turned off.
void Tween::Kill(bool complete) {
  if (!core_ || !core_->active) return;
  // A nested tween may be killed (its sequence skips it from then on) but not completed alone.
  core_->Kill(complete && !core_->parent);
}

// A tween that finished with auto-kill off is still active, complete and done. One that was killed
// early is done but not complete.
bool Tween::IsActive() const { return core_ && core_->active; }
bool Tween::IsPlaying() const { return core_ && core_->IsTweening(); }
bool Tween::IsComplete() const { return core_ && core_->complete; }
bool Tween::IsDone() const { return !core_ || !core_->active || core_->complete; }

// A 2 second tween with 3 loops gives 2 without loops and 6 with them. The endless case is tested
// first, because multiplying by -1 would give a negative length.
float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  double d = core_->duration();
  if (!includeLoops) return static_cast<float>(d);
  if (core_->loopCount() < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(d * core_->loopCount());
}

// The core's clock includes the delay, so 0.3 elapsed with a 0.5 delay would be -0.2 and is
// reported as 0.
float Tween::Elapsed() const {
  if (!core_) return 0;
  double e = core_->elapsed - core_->delay;
  return e > 0 ? static_cast<float>(e) : 0.0f;
}

namespace detail {
// The runner gets a copy of the pointer before the handle takes the original, so the tween keeps
// running when the caller drops the handle.
Tween Launch(std::shared_ptr<TweenCore> core) {
  TweenRunner::Instance().Add(core);
  return Tween(std::move(core));
}
}  // namespace detail

namespace {
template <class List>
int KillAllOf(const List& list, bool complete) {
  int n = 0;
  for (auto& t : list) {
    // Tested again for each entry, because a callback fired by an earlier kill may already have
    // ended this one. Such tweens are not counted.
    if (!t->active) continue;
    t->Kill(complete && !t->parent);
    ++n;
  }
  return n;
}
}  // namespace

// A scene object also matches tweens whose owner it is, through the last argument. Any other
// target, such as a component, matches just the tweens aimed at it.
int Kill(Ref<Object> target, bool complete) {
  Object* o = target.get();
  if (!o) return 0;
  return KillAllOf(detail::TweenRunner::Instance().Matching(o, o->GetInstanceID(), dynamic_cast<GameObject*>(o) != nullptr),
                   complete);
}

int Kill(std::string_view id, bool complete) {
  return KillAllOf(detail::TweenRunner::Instance().Matching(id), complete);
}

// Goes through Reset, which drops the callbacks instead of firing them: neither onKill nor
// onComplete runs.
void KillAll() { detail::TweenRunner::Instance().Reset(); }

// Nested tweens are passed over without the warning the handle would give. The count includes
// tweens that were already paused.
int Pause(std::string_view id) {
  int n = 0;
  for (auto& t : detail::TweenRunner::Instance().Matching(id))
    if (!t->parent && t->active) { t->Pause(); ++n; }
  return n;
}

// A completed tween is counted too, although the core's Play leaves it as it is.
int Play(std::string_view id) {
  int n = 0;
  for (auto& t : detail::TweenRunner::Instance().Matching(id))
    if (!t->parent && t->active) { t->Play(); ++n; }
  return n;
}

// Reaches finished tweens only if they were kept with auto-kill off, since killed ones no longer
// match.
int Restart(std::string_view id) {
  int n = 0;
  for (auto& t : detail::TweenRunner::Instance().Matching(id))
    if (!t->parent && t->active) { t->Restart(true); ++n; }
  return n;
}

// Nested tweens count here; they report the state of the sequence that drives them.
bool IsTweening(Ref<Object> target) {
  Object* o = target.get();
  if (!o) return false;
  for (auto& t : detail::TweenRunner::Instance().Matching(o, o->GetInstanceID(), dynamic_cast<GameObject*>(o) != nullptr))
    if (t->IsTweening()) return true;
  return false;
}

bool IsTweening(std::string_view id) {
  for (auto& t : detail::TweenRunner::Instance().Matching(id))
    if (t->IsTweening()) return true;
  return false;
}

}  // namespace engine::tween
