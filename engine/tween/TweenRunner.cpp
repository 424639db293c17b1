/*
 * Owns the running tweens, advances them once per tick and finds them by target, owner or id. Add
 * fills the live list; Tick renders from it and afterwards removes tweens that were killed or
 * nested. A killed tween is also kept in a retired list until the next Sweep, because its
 * functions may still be executing when it dies. Watch links tweens to the destruction of scene
 * objects.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/Debug.h"
#include "engine/time/Time.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween::detail {

TweenRunner& TweenRunner::Instance() {
  static TweenRunner runner;
  return runner;
}

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) { live_.push_back(std::move(tween)); }

void TweenRunner::Retire(TweenCore* tween) {
  for (auto& t : live_) {
    if (t.get() == tween) {
      retired_.push_back(t);
      return;
    }
  }
  // Nested tweens are not in the live list; their sequence keeps them, and clears them with itself.
}

void TweenRunner::Sweep() {
  // Moved out first, so that anything retired while functions are being destroyed lands in a fresh
  // list and does not disturb this loop.
  auto retired = std::move(retired_);
  retired_.clear();
  for (auto& t : retired) t->ClearFunctions();
}

void TweenRunner::Tick() {
  Sweep();
  const int frame = Time::frameCount();
  // Tweens created by callbacks during the pass join it (they start up, but do not advance).
  for (size_t i = 0; i < live_.size(); ++i) {
    // Looping by index and holding a copy of the pointer are both needed: a callback may launch a
    // tween, and the list may then reallocate.
    std::shared_ptr<TweenCore> t = live_[i];
    if (!t->active || t->parent || !t->playing || t->complete) continue;
    try {
      // In the frame of creation, play or restart the clock stands still, but an untouched tween
      // is rendered once so that its start value shows without waiting a frame.
      if (t->holdFrame == frame) {
        if (!t->touched) t->Render(true);
        continue;
      }
      double dt = t->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
      t->elapsed += dt;
      t->Render(true);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Tween threw: ") + e.what());
    } catch (...) {
      Debug::LogError("Tween threw");
    }
  }
  // Erasing waits until the pass is over to keep the indices valid. Paused tweens, and completed
  // ones without auto-kill, stay in the list for later use.
  std::erase_if(live_, [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->parent; });
}

// Ends everything without firing onKill; the functions are simply dropped.
void TweenRunner::Reset() {
  auto live = std::move(live_);
  live_.clear();
  for (auto& t : live) {
    t->active = false;
    t->ClearFunctions();
  }
  Sweep();
  watched_.clear();
}

std::vector<std::shared_ptr<TweenCore>> TweenRunner::Matching(const void* target, int instanceId,
                                                              bool asOwner) const {
  std::vector<std::shared_ptr<TweenCore>> out;
  auto matches = [&](const TweenCore& t) {
    if (!t.active || target == nullptr) return false;
    // Address and instance id must both agree, since a new object may occupy the address of a
    // destroyed one.
    if (t.target == target && t.targetInstanceId == instanceId) return true;
    return asOwner && t.ownerInstanceId == instanceId;
  };
  for (auto& t : live_) {
    if (t->parent) continue;  // nested since it was made: reached through its sequence
    if (matches(*t)) out.push_back(t);
    if (t->isSequence()) {
      std::vector<TweenCore*> nested;
      static_cast<const SequenceCore&>(*t).CollectNested(nested);
      for (TweenCore* n : nested)
        if (matches(*n))
          out.push_back(std::shared_ptr<TweenCore>(t, n));  // aliasing: keeps the sequence alive
    }
  }
  return out;
}

std::vector<std::shared_ptr<TweenCore>> TweenRunner::Matching(std::string_view id) const {
  std::vector<std::shared_ptr<TweenCore>> out;
  // An empty id matches nothing; otherwise it would select every tween that was given no id.
  auto matches = [&](const TweenCore& t) { return t.active && !id.empty() && t.id == id; };
  for (auto& t : live_) {
    if (t->parent) continue;  // nested since it was made: reached through its sequence
    if (matches(*t)) out.push_back(t);
    if (t->isSequence()) {
      std::vector<TweenCore*> nested;
      static_cast<const SequenceCore&>(*t).CollectNested(nested);
      for (TweenCore* n : nested)
        if (matches(*n)) out.push_back(std::shared_ptr<TweenCore>(t, n));
    }
  }
  return out;
}

// Counts active entries only, as killed tweens remain in the list until the end of a tick.
int TweenRunner::liveCount() const {
  return static_cast<int>(std::count_if(live_.begin(), live_.end(), [](auto& t) { return t->active; }));
}

void TweenRunner::Watch(Object& owner) {
  int id = owner.GetInstanceID();
  // One listener per object is enough, because it looks up the affected tweens at the time of
  // destruction.
  if (!watched_.insert(id).second) return;
  owner.AddDestroyListener([id] {
    TweenRunner& r = TweenRunner::Instance();
    r.watched_.erase(id);
    // Collected before killing, as onKill may launch tweens and change the live list during the
    // walk. In a sequence, just the nested tweens owned by the object are picked, unless the
    // sequence itself is owned by it.
    std::vector<std::shared_ptr<TweenCore>> doomed;
    for (auto& t : r.live_) {
      if (!t->parent && t->active && t->ownerInstanceId == id) doomed.push_back(t);
      if (t->isSequence()) {
        std::vector<TweenCore*> nested;
        static_cast<const SequenceCore&>(*t).CollectNested(nested);
        for (TweenCore* n : nested)
          if (n->active && n->ownerInstanceId == id) doomed.push_back(std::shared_ptr<TweenCore>(t, n));
      }
    }
    for (auto& t : doomed) t->Kill(false);
  });
}

void TickTweens() { TweenRunner::Instance().Tick(); }
void ResetTweens() { TweenRunner::Instance().Reset(); }

}  // namespace engine::tween::detail

