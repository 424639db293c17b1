#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine::anim {

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
struct Condition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

// Named states with clips, parameters and transitions, in layers. Built once in code, immutable,
// shared by every animator that uses it; each animator keeps its own parameters and states.
class AnimatorController {
 public:
  enum class ParameterType { Float, Int, Bool, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
  };
  struct State {
    std::string name;
    std::string clipName;
    std::shared_ptr<const AnimationClip> clip;  // null: length 0 unless an animator overrides the slot
    float speed = 1;
    std::string speedParameter;
    int speedParameterIndex = -1;  // the float parameter named by speedParameter, found at Build
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = 0;
    std::optional<float> exitTime;
    std::vector<Condition> conditions;
  };
  struct LayerData {
    std::string name;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;
  };

  class Builder {
   public:
    Builder& Float(std::string name, float value = 0);
    Builder& Int(std::string name, int value = 0);
    Builder& Bool(std::string name, bool value = false);
    Builder& Trigger(std::string name);
    Builder& Layer(std::string name);  // following calls go to this layer; layer 0 exists
    Builder& State(std::string name, std::string clipName, float speed = 1, std::string speedParameter = {});
    Builder& Default(std::string state);
    Builder& Transition(std::string from /* "" = any state */, std::string to, std::optional<float> exitTime,
                        std::vector<Condition> conditions = {});
    Builder& Clip(std::shared_ptr<const AnimationClip> clip);
    // Clips not given by Clip are asked here (the game's clip registry).
    Builder& Resolver(std::function<std::shared_ptr<const AnimationClip>(std::string_view)> resolver);

   private:
    friend class AnimatorController;
    struct PendingTransition {
      int layer;
      std::string from, to;
      std::optional<float> exitTime;
      std::vector<Condition> conditions;
    };
    struct PendingLayer {
      std::string name;
      std::vector<AnimatorController::State> states;
      std::string defaultState;
    };
    std::vector<Parameter> parameters_;
    std::vector<PendingLayer> layers_{PendingLayer{"Base Layer", {}, {}}};
    std::vector<PendingTransition> transitions_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::function<std::shared_ptr<const AnimationClip>(std::string_view)> resolver_;
    int current_ = 0;
  };

  // Builds a controller; mistakes (unknown states, transitions without a condition or exit time,
  // duplicate names) are logged as warnings and left out.
  static std::shared_ptr<const AnimatorController> Build(const std::function<void(Builder&)>& build);

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<LayerData>& layers() const { return layers_; }
  int FindParameter(std::string_view name) const;         // -1 when unknown
  int FindState(int layer, std::string_view name) const;  // -1 when unknown
  // Logs the unknown parameter once per controller and name.
  void WarnUnknownParameter(std::string_view name) const;

 private:
  std::vector<Parameter> parameters_;
  std::vector<LayerData> layers_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine::anim

namespace engine {
using anim::AnimatorController;
using anim::Condition;
using anim::ConditionMode;
}  // namespace engine
