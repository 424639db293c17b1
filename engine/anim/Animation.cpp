/*
 * Plays one clip at a time and sends its timed events to the components of the same object. Start
 * resets the playback state, and TickAnimations later drives Advance, which moves the time on and
 * sends the events that fell due. Sending can run code that stops, replaces or destroys the
 * player, so each send tells Advance whether to go on.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/time/Time.h"

namespace engine::anim {

namespace {
// Absorbs rounding: an event within this distance past the current time counts as due now and is
// not sent again next frame.
constexpr double kSlack = 1e-6;
engine::detail::ComponentRegistry<Animation>& Registry() {
  static engine::detail::ComponentRegistry<Animation> r;
  return r;
}
}  // namespace

Animation::Animation() { Registry().Add(this); }
Animation::~Animation() { Registry().Remove(this); }

void Animation::Start(std::shared_ptr<const AnimationClip> clip) {
  playing_ = std::move(clip);
  time_ = 0;
  fresh_ = true;
  holdFrame_ = Time::frameCount();
}

void Animation::Play(std::string_view name) {
  for (const auto& c : clips) {
    if (c && (name.empty() || c->name == name)) {
      Start(c);
      return;
    }
  }
  Debug::LogWarning("Animation: no clip \"" + std::string(name) + "\" to play on " + gameObject().name());
}

void Animation::PlayOnce(std::shared_ptr<const AnimationClip> clip) {
  if (clip) Start(std::move(clip));
}

void Animation::Stop() {
  playing_.reset();
  time_ = 0;
  fresh_ = false;
}

void Animation::OnEnable() {
  if (playAutomatically && !clips.empty() && clips.front()) Start(clips.front());
}

void Animation::OnDisable() { Stop(); }

void Animation::Advance() {
  if (!playing_ || !isActiveAndEnabled() || markedForDestroy()) return;
  auto clip = playing_;  // a receiver may stop or replace it
  Ref<Animation> self(this);
  auto alive = [&] { return self && isActiveAndEnabled() && !markedForDestroy() && playing_ == clip; };
  auto send = [&](const AnimationEvent& e) {
    // Weak handles taken before the first call, since a receiver may add or destroy components.
    std::vector<Ref<Component>> receivers;
    for (Component* c : gameObject().GetComponents<Component>()) receivers.emplace_back(c);
    for (auto& r : receivers) {
      if (!r || !r->enabled() || r->markedForDestroy()) continue;
      r->OnAnimationEvent(e);
      if (!alive()) return false;
    }
    return true;
  };
  std::vector<const AnimationEvent*> events;
  for (const auto& e : clip->events) events.push_back(&e);
  std::stable_sort(events.begin(), events.end(), [](auto* a, auto* b) { return a->time < b->time; });

  if (fresh_) {
    fresh_ = false;
    for (auto* e : events)
      if (std::abs(e->time) <= kSlack && !send(*e)) return;
  }
  // Time-0 events may go out in the starting frame, but the clock waits for the next one.
  if (holdFrame_ == Time::frameCount()) return;
  const double dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  const double from = time_, to = time_ + dt;
  const double len = std::max(0.0f, clip->length);
  time_ = to;
  double firstLoop = 0, lastLoop = 0;
  if (clip->loop && len > 0) {
    firstLoop = std::floor(from / len);
    // time_ is not wrapped at a loop's end, so length 1 with a step from 0.9 to 1.1 visits loops 0
    // and 1. The cap bounds the work when the clip is tiny beside the step.
    lastLoop = std::min(std::floor((to + kSlack) / len), firstLoop + 10000);
  }
  for (double n = firstLoop; n <= lastLoop; ++n) {
    for (auto* e : events) {
      double at = n * len + e->time;
      if (from + kSlack < at && at <= to + kSlack && !send(*e)) return;
    }
  }
  // Comes after the events, so one at the clip's end is still sent.
  if (!clip->loop && time_ + kSlack >= len && playing_ == clip) Stop();
}

namespace detail {
void TickAnimations() {
  Registry().ForEachLive([](Animation& c) { c.Advance(); });
}
}  // namespace detail

}  // namespace engine::anim
