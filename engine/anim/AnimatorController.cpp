/*
 * Turns the calls collected by a builder into a finished controller whose names are resolved to
 * indexes. The builder methods mostly just record what they are given, and State, Default and
 * Transition write to whichever layer the last Layer call selected. Build then copies the
 * parameters, makes the layers with their clips, speed parameters and default states, and resolves
 * the transitions last, because each step looks names up in what the earlier ones stored. Mistakes
 * found on the way are logged and do not stop the build.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/platform/Debug.h"

namespace engine::anim {

using Builder = AnimatorController::Builder;

namespace {
// The first declaration of a name wins, even when the second has another type. The builder is
// passed through and returned so that the callers can chain.
Builder& AddParameter(Builder& b, std::vector<AnimatorController::Parameter>& list,
                      AnimatorController::Parameter p) {
  for (auto& q : list) {
    if (q.name == p.name) {
      Debug::LogWarning("AnimatorController: duplicate parameter \"" + p.name + "\" ignored");
      return b;
    }
  }
  list.push_back(std::move(p));
  return b;
}
}  // namespace

Builder& Builder::Float(std::string name, float value) {
  return AddParameter(*this, parameters_, {std::move(name), ParameterType::Float, value, 0, false});
}
Builder& Builder::Int(std::string name, int value) {
  return AddParameter(*this, parameters_, {std::move(name), ParameterType::Int, 0, value, false});
}
Builder& Builder::Bool(std::string name, bool value) {
  return AddParameter(*this, parameters_, {std::move(name), ParameterType::Bool, 0, 0, value});
}
Builder& Builder::Trigger(std::string name) {
  return AddParameter(*this, parameters_, {std::move(name), ParameterType::Trigger, 0, 0, false});
}

// Naming a layer that exists selects it again, so its states can be added in several places.
Builder& Builder::Layer(std::string name) {
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name == name) {
      current_ = static_cast<int>(i);
      return *this;
    }
  }
  // The first named layer renames the base layer while it is still empty.
  if (layers_.size() == 1 && layers_[0].states.empty() && current_ == 0 && layers_[0].name == "Base Layer" &&
      transitions_.empty()) {
    layers_[0].name = std::move(name);
    return *this;
  }
  layers_.push_back({std::move(name), {}, {}});
  current_ = static_cast<int>(layers_.size()) - 1;
  return *this;
}

Builder& Builder::State(std::string name, std::string clipName, float speed, std::string speedParameter) {
  auto& layer = layers_[current_];
  // Names must be unique within a layer only; another layer may hold a state of the same name.
  for (auto& s : layer.states) {
    if (s.name == name) {
      Debug::LogWarning("AnimatorController: duplicate state \"" + name + "\" in layer \"" + layer.name +
                        "\" ignored");
      return *this;
    }
  }
  layer.states.push_back({std::move(name), std::move(clipName), nullptr, speed, std::move(speedParameter)});
  return *this;
}

Builder& Builder::Default(std::string state) {
  // Kept as a name until Build, so Default may come before the State call it refers to. The last
  // call for a layer wins.
  layers_[current_].defaultState = std::move(state);
  return *this;
}

Builder& Builder::Transition(std::string from, std::string to, std::optional<float> exitTime,
                             std::vector<Condition> conditions) {
  // The layer index is stored with the names, as both ends are looked up in that layer alone.
  transitions_.push_back({current_, std::move(from), std::move(to), exitTime, std::move(conditions)});
  return *this;
}

Builder& Builder::Clip(std::shared_ptr<const AnimationClip> clip) {
  if (clip) clips_.push_back(std::move(clip));
  return *this;
}

Builder& Builder::Resolver(std::function<std::shared_ptr<const AnimationClip>(std::string_view)> resolver) {
  resolver_ = std::move(resolver);
  return *this;
}

// An empty function still gives a valid controller, with one layer that has no states.
std::shared_ptr<const AnimatorController> AnimatorController::Build(
    const std::function<void(Builder&)>& build) {
  Builder b;
  if (build) build(b);
  auto c = std::make_shared<AnimatorController>();
  c->parameters_ = b.parameters_;
  for (auto& pl : b.layers_) {
    LayerData layer{pl.name, pl.states, {}, 0};
    for (auto& s : layer.states) {
      if (!s.speedParameter.empty()) {
        // The index stays -1 unless the parameter is a float, and the runtime then plays the state
        // at its plain speed.
        const int at = c->FindParameter(s.speedParameter);
        if (at >= 0 && c->parameters_[at].type == ParameterType::Float) s.speedParameterIndex = at;
      }
      if (s.clipName.empty()) continue;
      // Searched from the back, so of two clips with the same name the one given last is used.
      for (auto it = b.clips_.rbegin(); it != b.clips_.rend(); ++it) {
        if ((*it)->name == s.clipName) {
          s.clip = *it;
          break;
        }
      }
      // The resolver is a fallback for names no given clip matched. If it returns null the state
      // simply has no clip.
      if (!s.clip && b.resolver_) s.clip = b.resolver_(s.clipName);
      if (!s.speedParameter.empty() && c->FindParameter(s.speedParameter) < 0)
        Debug::LogWarning("AnimatorController: speed parameter \"" + s.speedParameter + "\" of state \"" +
                          s.name + "\" is not a parameter");
    }
    if (!pl.defaultState.empty()) {
      int found = -1;
      for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == pl.defaultState) found = static_cast<int>(i);
      if (found < 0)
        Debug::LogWarning("AnimatorController: default state \"" + pl.defaultState +
                          "\" not found in layer \"" + layer.name + "\"");
      // An unknown default falls back to state 0, the first one added.
      layer.defaultState = found < 0 ? 0 : found;
    }
    c->layers_.push_back(std::move(layer));
  }
  for (auto& t : b.transitions_) {
    LayerData& layer = c->layers_[t.layer];
    // An empty source name becomes -1, the mark for any state, and must not be confused with a
    // failed lookup, which is also -1. The next check tells them apart by the name.
    int from = t.from.empty() ? -1 : c->FindState(t.layer, t.from);
    int to = c->FindState(t.layer, t.to);
    if ((!t.from.empty() && from < 0) || to < 0) {
      Debug::LogWarning("AnimatorController: transition \"" + t.from + "\" -> \"" + t.to +
                        "\" names an unknown state");
      continue;
    }
    // With nothing to wait for, such a transition would be taken on every pass that tests it.
    if (!t.exitTime && t.conditions.empty()) {
      Debug::LogWarning("AnimatorController: transition \"" + t.from + "\" -> \"" + t.to +
                        "\" has neither a condition nor an exit time");
      continue;
    }
    // Declaration order is kept, and it matters: the runtime takes the first transition that fits.
    layer.transitions.push_back({from, to, t.exitTime, t.conditions});
  }
  return c;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
  // The range check lets callers pass on a layer of -1 from a failed search and get -1 back.
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::WarnUnknownParameter(std::string_view name) const {
  if (warned_.find(name) != warned_.end()) return;
  warned_.emplace(name);
  Debug::LogWarning("Animator: unknown parameter \"" + std::string(name) + "\"");
}

}  // namespace engine::anim
