#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine::anim {

// The state machine of one animator, without the component around it: parameters, the current
// state of each layer, pending Play requests and the animation pass.
class AnimatorRuntime {
 public:
  // Where a pass reports. Alive() false ends the pass at once (a callback deactivated the object).
  struct Sink {
    enum class Report { Entered, Exited, Updated };
    virtual ~Sink() = default;
    // False: nobody would hear a report of that kind now, so the pass does not make it.
    virtual bool Wants(Report) const { return true; }
    virtual void Entered(const StateInfo&) {}
    virtual void Exited(const StateInfo&) {}
    virtual void Updated(const StateInfo&) {}
    virtual void Event(const AnimationEvent&) {}
    virtual bool Alive() const { return true; }
  };

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  void Play(std::string_view state, int layer = -1, float normalizedTime = kNoTime);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool v);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int v);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;

  StateInfo CurrentState(int layer) const;
  int layerCount() const;
  bool HasState(int layer, std::string_view state) const;
  int FindLayerOfState(std::string_view state) const;
  void OverrideClip(std::string_view slotClipName, std::shared_ptr<const AnimationClip> clip);
  // The current state reaches normalized time 1 at the next pass (at least).
  void FinishState(int layer);

  // One pass with the given time step (already scaled by the animator's speed).
  void Advance(float step, Sink& sink);
  // Disabling: the states are forgotten and the parameters go back to their defaults; pending
  // Play requests are kept.
  void Forget();

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Layer {
    int state = -1;  // -1: fresh, enters its pending or default state in the next pass
    double time = 0; // seconds in the state
    std::optional<std::pair<int, float>> pending;
    bool finish = false;
    // Each state's clip with the overrides applied (the pass reads them every frame).
    std::vector<std::shared_ptr<const AnimationClip>> clips;
  };

  const AnimatorController::State* StateOf(int layer, int state) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return nullptr;
    const auto& states = controller_->layers()[layer].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    return &states[state];
  }
  // The clip of a state that StateOf finds.
  std::shared_ptr<const AnimationClip> ClipOf(int layer, int state) const {
    return layers_[layer].clips[state];
  }
  // The same without taking a share: for reads that call nothing that could swap the clip.
  const AnimationClip* ClipRead(int layer, int state) const { return layers_[layer].clips[state].get(); }
  void ResolveClips();
  // Info's normalised time alone.
  float NormalizedTime(int layer, int state, double time) const;
  float LengthOf(int layer, int state) const;
  StateInfo Info(int layer, int state, double time) const;
  int Param(std::string_view name, AnimatorController::ParameterType type) const;
  bool Holds(const Condition& c) const;
  bool Enter(int layer, int state, double time, bool hadState, Sink& sink);
  bool FireEvents(int layer, double from, double to, Sink& sink);
  bool AdvanceLayer(int layer, float step, Sink& sink);
  void ResetParameters();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  std::vector<Layer> layers_;
  std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> overrides_;
};

}  // namespace engine::anim
