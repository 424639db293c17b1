/*
 * Runs the layers of one controller: it moves their time on, fires clip events, takes transitions
 * and reports to a sink. Advance goes through the layers in order; one that is fresh or has a Play
 * request may enter a state, and otherwise AdvanceLayer moves the time, fires the events passed,
 * reports the update and tests the transitions. Play and the parameter setters only store what a
 * pass reads later. The vector values_ runs parallel to the controller's parameters and layers_ to
 * its layers, so both are rebuilt with the controller. After each callback the sink is asked
 * whether it is still alive, and a false result travels up and ends the pass.
 */
#include "engine/anim/AnimatorRuntime.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Debug.h"

namespace engine::anim {

namespace {
// Tolerance for comparing times, in seconds for events and in normalized time for exit times, so
// that rounding does not make a step miss its mark.
constexpr double kSlack = 1e-6;
constexpr double kMaxLoopsPerPass = 10000;  // a huge step over a tiny looping clip stays bounded
using Type = AnimatorController::ParameterType;
}  // namespace

// Starts every layer afresh, which also drops pending Play requests. Clip overrides survive and
// are applied to the new controller's states. With a null controller there are no layers, so the
// loops over them do nothing.
void AnimatorRuntime::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  layers_.assign(controller_ ? controller_->layers().size() : 0, Layer{});
  ResolveClips();
  ResetParameters();
}

void AnimatorRuntime::ResolveClips() {
  for (int l = 0; l < layerCount(); ++l) {
    const auto& states = controller_->layers()[l].states;
    auto& clips = layers_[l].clips;
    clips.resize(states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
      clips[i] = states[i].clip;
      for (auto it = overrides_.rbegin(); it != overrides_.rend(); ++it) {
        // Matched by clip name, not by state name, so one override reaches every state in every
        // layer that uses that clip.
        if (it->first == states[i].clipName) {
          clips[i] = it->second;
          break;
        }
      }
    }
  }
}

void AnimatorRuntime::ResetParameters() {
  values_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters())
    values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

int AnimatorRuntime::Param(std::string_view name, Type type) const {
  if (!controller_) return -1;
  int i = controller_->FindParameter(name);
  // A parameter of another type is treated like an unknown one: it is reported, the setters do
  // nothing and the getters give false or zero.
  if (i < 0 || controller_->parameters()[i].type != type) {
    controller_->WarnUnknownParameter(name);
    return -1;
  }
  return i;
}

void AnimatorRuntime::SetTrigger(std::string_view n) {
  // The trigger stays set across passes until a transition that tests it is taken, or until it is
  // reset.
  if (int i = Param(n, Type::Trigger); i >= 0) values_[i].b = true;
}
void AnimatorRuntime::ResetTrigger(std::string_view n) {
  if (int i = Param(n, Type::Trigger); i >= 0) values_[i].b = false;
}
void AnimatorRuntime::SetBool(std::string_view n, bool v) {
  if (int i = Param(n, Type::Bool); i >= 0) values_[i].b = v;
}
bool AnimatorRuntime::GetBool(std::string_view n) const {
  int i = Param(n, Type::Bool);
  return i >= 0 && values_[i].b;
}
void AnimatorRuntime::SetInteger(std::string_view n, int v) {
  if (int i = Param(n, Type::Int); i >= 0) values_[i].i = v;
}
int AnimatorRuntime::GetInteger(std::string_view n) const {
  int i = Param(n, Type::Int);
  return i >= 0 ? values_[i].i : 0;
}
void AnimatorRuntime::SetFloat(std::string_view n, float v) {
  if (int i = Param(n, Type::Float); i >= 0) values_[i].f = v;
}
float AnimatorRuntime::GetFloat(std::string_view n) const {
  int i = Param(n, Type::Float);
  return i >= 0 ? values_[i].f : 0.0f;
}

int AnimatorRuntime::layerCount() const { return static_cast<int>(layers_.size()); }

bool AnimatorRuntime::HasState(int layer, std::string_view state) const {
  return controller_ && controller_->FindState(layer, state) >= 0;
}

int AnimatorRuntime::FindLayerOfState(std::string_view state) const {
  for (int l = 0; l < layerCount(); ++l)
    if (HasState(l, state)) return l;
  return -1;
}

void AnimatorRuntime::Play(std::string_view state, int layer, float normalizedTime) {
  if (!controller_) {
    Debug::LogWarning("Animator: Play(\"" + std::string(state) + "\") without a controller");
    return;
  }
  // If no layer holds the state, the layer stays -1, FindState returns -1 as well and the warning
  // below covers it.
  if (layer < 0) layer = FindLayerOfState(state);
  int s = controller_->FindState(layer, state);
  if (s < 0) {
    Debug::LogWarning("Animator: Play of unknown state \"" + std::string(state) + "\"");
    return;
  }
  // One request is kept per layer, so a later Play before the pass replaces the earlier one.
  layers_[layer].pending = std::make_pair(s, normalizedTime);
}

float AnimatorRuntime::LengthOf(int layer, int state) const {
  if (!StateOf(layer, state)) return 0;
  const AnimationClip* clip = ClipRead(layer, state);
  return clip ? std::max(0.0f, clip->length) : 0.0f;
}

float AnimatorRuntime::NormalizedTime(int layer, int state, double time) const {
  if (!StateOf(layer, state)) return StateInfo{}.normalizedTime;
  const AnimationClip* clip = ClipRead(layer, state);
  const float length = clip ? std::max(0.0f, clip->length) : 0.0f;
  // Not wrapped for loops: 5 seconds into a 2 second clip gives 2.5. A state without length counts
  // as complete, so an exit time of up to 1 does not hold it back.
  return length > 0 ? static_cast<float>(time / length) : 1.0f;
}

StateInfo AnimatorRuntime::Info(int layer, int state, double time) const {
  StateInfo info;
  const auto* s = StateOf(layer, state);
  if (!s) return info;
  const AnimationClip* clip = ClipRead(layer, state);
  info.name = s->name;
  info.layer = layer;
  info.length = clip ? std::max(0.0f, clip->length) : 0.0f;
  info.loop = clip && clip->loop;
  info.normalizedTime = info.length > 0 ? static_cast<float>(time / info.length) : 1.0f;
  return info;
}

StateInfo AnimatorRuntime::CurrentState(int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[layer];
  if (l.state < 0) {
    // A fresh layer answers with its default state, even if a Play request is waiting. Info would
    // give a state without length the time 1, so the time is set to 0 afterwards.
    StateInfo info = Info(layer, controller_->layers()[layer].defaultState, 0);
    info.normalizedTime = 0;
    return info;
  }
  return Info(layer, l.state, l.time);
}

void AnimatorRuntime::OverrideClip(std::string_view slot, std::shared_ptr<const AnimationClip> clip) {
  if (slot.empty() || !clip) return;
  // Keep every layer's normalized time across the swap.
  std::vector<float> normalized;
  // Must be read before the clips change, as it depends on the old lengths.
  for (int l = 0; l < layerCount(); ++l)
    normalized.push_back(layers_[l].state >= 0 ? Info(l, layers_[l].state, layers_[l].time).normalizedTime
                                               : 0.0f);
  bool replaced = false;
  for (auto& o : overrides_) {
    if (o.first == slot) {
      o.second = clip;
      replaced = true;
    }
  }
  if (!replaced) overrides_.emplace_back(std::string(slot), std::move(clip));
  // The clips must be resolved again before the lengths below are read.
  ResolveClips();
  for (int l = 0; l < layerCount(); ++l) {
    if (layers_[l].state < 0) continue;
    float len = LengthOf(l, layers_[l].state);
    // One second into a 2 second clip is 0.5, so with a 4 second clip the layer goes on at second
    // 2. If the new clip has no length the seconds are left as they were.
    if (len > 0) layers_[l].time = static_cast<double>(normalized[l]) * len;
  }
}

void AnimatorRuntime::FinishState(int layer) {
  if (layer >= 0 && layer < layerCount()) layers_[layer].finish = true;
}

// State -1 makes each layer enter its pending or default state in the next pass. Clip overrides
// are kept too.
void AnimatorRuntime::Forget() {
  for (auto& l : layers_) {
    l.state = -1;
    l.time = 0;
    l.finish = false;
  }
  ResetParameters();
}

// Needs a controller. A mode that does not suit the parameter's type, such as Greater on a bool,
// never holds.
bool AnimatorRuntime::Holds(const Condition& c) const {
  int i = controller_->FindParameter(c.parameter);
  if (i < 0) {
    controller_->WarnUnknownParameter(c.parameter);
    return false;
  }
  const Value& v = values_[i];
  switch (controller_->parameters()[i].type) {
    case Type::Trigger:
    case Type::Bool:
      if (c.mode == ConditionMode::If) return v.b;
      if (c.mode == ConditionMode::IfNot) return !v.b;
      return false;
    case Type::Int: {
      // Compared as a float, which is exact for whole numbers up to 16777216.
      float x = static_cast<float>(v.i);
      switch (c.mode) {
        case ConditionMode::Greater: return x > c.threshold;
        case ConditionMode::Less: return x < c.threshold;
        case ConditionMode::Equals: return x == c.threshold;
        case ConditionMode::NotEqual: return x != c.threshold;
        default: return false;
      }
    }
    case Type::Float:
      switch (c.mode) {
        case ConditionMode::Greater: return v.f > c.threshold;
        case ConditionMode::Less: return v.f < c.threshold;
        case ConditionMode::Equals: return v.f == c.threshold;
        case ConditionMode::NotEqual: return v.f != c.threshold;
        default: return false;
      }
  }
  return false;
}

// Returns false when a callback ended the pass. The caller must then stop too.
bool AnimatorRuntime::Enter(int layer, int state, double time, bool hadState, Sink& sink) {
  if (hadState && sink.Wants(Sink::Report::Exited)) {
    // Reported before the layer changes, so that it carries the old state and its final time. If
    // the sink dies here, the old state stays current.
    sink.Exited(Info(layer, layers_[layer].state, layers_[layer].time));
    if (!sink.Alive()) return false;
  }
  layers_[layer].state = state;
  layers_[layer].time = std::max(0.0, time);
  layers_[layer].finish = false;
  if (sink.Wants(Sink::Report::Entered)) {
    sink.Entered(Info(layer, state, layers_[layer].time));
    if (!sink.Alive()) return false;
  }
  // Events lying exactly at the entry time.
  const auto* s = StateOf(layer, state);
  // Shares ownership of the clip, so the list being walked stays valid if an event overrides the
  // clip.
  auto clip = s ? ClipOf(layer, state) : nullptr;
  if (!clip) return true;
  double local = layers_[layer].time;
  // Time 5 in a looping 2 second clip is local time 1, which is what event times are measured in.
  if (clip->loop && clip->length > 0) local = std::fmod(local, static_cast<double>(clip->length));
  for (const auto& e : clip->events) {
    // FireEvents leaves out events at the start of its step, so those at the entry time have to be
    // fired here.
    if (std::abs(e.time - local) <= kSlack) {
      sink.Event(e);
      if (!sink.Alive()) return false;
    }
  }
  return true;
}

bool AnimatorRuntime::FireEvents(int layer, double from, double to, Sink& sink) {
  const int state = layers_[layer].state;
  // Most frames of most states have nothing to fire: told without taking a share of the clip.
  const AnimationClip* read = StateOf(layer, state) ? ClipRead(layer, state) : nullptr;
  if (!read || read->events.empty() || to <= from) return true;
  const auto loopsOf = [&](const AnimationClip& c) {
    const double len = c.length;
    double first = 0, last = 0;
    if (c.loop && len > 0) {
      // For a 2 second loop, a step from 1.9 to 4.1 touches loops 0 to 2. The slack matches the
      // one in the test below, so an event at the very start of a loop is not lost when the step
      // ends a hair before it. Without looping only loop 0 counts, and each event is passed once.
      first = std::floor(from / len);
      last = std::min(std::floor((to + kSlack) / len), first + kMaxLoopsPerPass);
    }
    return std::pair{first, last};
  };
  const auto due = [&](double loop, const AnimationEvent& e, double len) {
    // The step excludes its start and includes its end, so of two steps that meet at an event only
    // the first fires it. With a 2 second loop and a step from 1.9 to 2.1, an event at 0 is not
    // due in loop 0 but is due in loop 1, at second 2.
    const double at = loop * len + e.time;
    return from + kSlack < at && at <= to + kSlack;
  };
  {
    // Mostly none of them is due in this step: then nothing is shared, sorted or walked again.
    const auto [first, last] = loopsOf(*read);
    bool any = false;
    for (double n = first; n <= last && !any; ++n)
      for (const auto& e : read->events)
        if (due(n, e, read->length)) {
          any = true;
          break;
        }
    if (!any) return true;
  }
  // Held while the events run: one of them may swap the clip.
  auto clip = ClipOf(layer, state);
  // Clips list their events in time order as a rule: those are walked as they stand, so that a
  // state with events (a unit's swing every loop) costs no allocation per frame. Others are put in
  // order first.
  const auto byTime = [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; };
  std::vector<const AnimationEvent*> sorted;
  if (!std::is_sorted(clip->events.begin(), clip->events.end(), byTime)) {
    for (const auto& e : clip->events) sorted.push_back(&e);
    // Stable, so events at the same time keep the order in which the clip lists them.
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->time < b->time; });
  }
  const std::size_t count = clip->events.size();
  const auto eventAt = [&](std::size_t i) -> const AnimationEvent* {
    // An empty list means that the clip is already in order, since this point is reached only when
    // it has events.
    return sorted.empty() ? &clip->events[i] : sorted[i];
  };
  const double len = clip->length;
  const auto [firstLoop, lastLoop] = loopsOf(*clip);
  // Loops outside and events inside, so that events fire in order of time even when one step spans
  // several loops.
  for (double n = firstLoop; n <= lastLoop; ++n) {
    for (std::size_t i = 0; i < count; ++i) {
      const AnimationEvent* e = eventAt(i);
      if (due(n, *e, len)) {
        sink.Event(*e);
        if (!sink.Alive()) return false;
      }
    }
  }
  return true;
}

bool AnimatorRuntime::AdvanceLayer(int layer, float step, Sink& sink) {
  const auto* s = StateOf(layer, layers_[layer].state);
  if (!s) return true;
  float speed = s->speed;
  // The parameter multiplies the state's own speed: speed 2 with a parameter of 0.5 plays at
  // normal rate.
  if (s->speedParameterIndex >= 0) speed *= values_[s->speedParameterIndex].f;
  double prev = layers_[layer].time;
  // Time never runs backwards; a negative speed holds the state where it is.
  double cur = prev + std::max(0.0, static_cast<double>(step) * speed);
  if (layers_[layer].finish) {
    // At second 0.5 of a 2 second clip the time jumps to 2, and the events in between fire below.
    // A looping state already past its first length gains nothing, and the request is used up
    // either way.
    cur = std::max(cur, static_cast<double>(LengthOf(layer, layers_[layer].state)));
    layers_[layer].finish = false;
  }
  // Stored before the events fire, so a callback that asks for the current state sees the new
  // time.
  layers_[layer].time = cur;
  if (!FireEvents(layer, prev, cur, sink)) return false;
  if (sink.Wants(Sink::Report::Updated)) {
    sink.Updated(Info(layer, layers_[layer].state, cur));
    if (!sink.Alive()) return false;
  }

  const int current = layers_[layer].state;
  // The time is read from the layer again because an event may have overridden the clip, which
  // rescales it.
  const float normalized = NormalizedTime(layer, current, layers_[layer].time);
  const auto& transitions = controller_->layers()[layer].transitions;
  // The first pass looks only at transitions from any state and the second at those from the
  // current one, so the former win whatever their place in the list.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : transitions) {
      bool any = t.from < 0;
      if (pass == 0 ? !any : t.from != current) continue;
      // Otherwise a condition that stays true would restart the state on every pass. A transition
      // that names the state as its own source may still do so.
      if (any && t.to == current) continue;
      // Since normalized time keeps growing over loops, an exit time of 0.9 holds from 0.9 on, not
      // just near the end of each loop.
      if (t.exitTime && normalized + kSlack < *t.exitTime) continue;
      bool ok = true;
      for (const auto& c : t.conditions) {
        if (!Holds(c)) {
          ok = false;
          break;
        }
      }
      if (!ok) continue;
      // Triggers are used up only once all conditions hold, so a transition that fails leaves them
      // set for others. Clearing them before Enter means that one set again by a callback is kept
      // for a later pass.
      for (const auto& c : t.conditions) {
        int i = controller_->FindParameter(c.parameter);
        if (i >= 0 && controller_->parameters()[i].type == Type::Trigger) values_[i].b = false;
      }
      // At most one transition is taken per layer and pass, and the new state starts at 0 without
      // any time left over from the step.
      return Enter(layer, t.to, 0, true, sink);
    }
  }
  return true;
}

void AnimatorRuntime::Advance(float step, Sink& sink) {
  if (!controller_) return;
  for (int l = 0; l < layerCount(); ++l) {
    Layer& layer = layers_[l];
    if (layer.state < 0) {
      int s = controller_->layers()[l].defaultState;
      double t = 0;
      if (layer.pending) {
        s = layer.pending->first;
        float nt = layer.pending->second;
        // A start of 0.25 in a 2 second clip is second 0.5.
        t = nt == kNoTime ? 0.0 : static_cast<double>(nt) * LengthOf(l, s);
        // Cleared before Enter, so that a Play made by one of its callbacks is not wiped out but
        // waits for the next pass.
        layer.pending.reset();
      }
      if (StateOf(l, s) == nullptr) continue;  // a layer without states
      if (!Enter(l, s, t, false, sink)) return;
      // A state just entered is not moved on by this step; its time starts to run in the next
      // pass.
      continue;
    }
    if (layer.pending) {
      auto [s, nt] = *layer.pending;
      layer.pending.reset();
      if (nt != kNoTime) {
        if (!Enter(l, s, static_cast<double>(nt) * LengthOf(l, s), true, sink)) return;
        continue;
      }
      if (s != layer.state) {
        if (!Enter(l, s, 0, true, sink)) return;
        continue;
      }
      // Already current without a time: left alone, it simply goes on.
    }
    if (!AdvanceLayer(l, step, sink)) return;
  }
}

}  // namespace engine::anim
