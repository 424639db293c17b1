#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorRuntime.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::anim {

class AnimatorStateObserver;
class Animator;
namespace detail {
void TickAnimators();

enum : unsigned { kHearsEnter = 1, kHearsExit = 2, kHearsUpdate = 4, kHearsAll = 7 };
// The calls a behaviour class overrides (a hook redeclared non-public counts as overridden).
template <class B>
constexpr unsigned ReportsHeardBy() {
  using Call = void (StateBehaviour::*)(Animator&, const StateInfo&);
  unsigned m = 0;
  if constexpr (requires { &B::OnStateEnter; }) {
    if constexpr (!std::is_same_v<decltype(&B::OnStateEnter), Call>) m |= kHearsEnter;
  } else {
    m |= kHearsEnter;
  }
  if constexpr (requires { &B::OnStateExit; }) {
    if constexpr (!std::is_same_v<decltype(&B::OnStateExit), Call>) m |= kHearsExit;
  } else {
    m |= kHearsExit;
  }
  if constexpr (requires { &B::OnStateUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&B::OnStateUpdate), Call>) m |= kHearsUpdate;
  } else {
    m |= kHearsUpdate;
  }
  return m;
}
}  // namespace detail

// Plays a controller's state machine on its object, in the animation phase of the frame.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  std::shared_ptr<const AnimatorController> controller;
  enum class UpdateMode { Normal, UnscaledTime } updateMode = UpdateMode::Normal;
  float speed = 1;

  // Taken in this frame's animation pass (the next frame's once it has run). Layer -1 takes
  // the first layer holding the state; with a time the state restarts even when current.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kNoTime);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  StateInfo CurrentState(int layer) const;
  int layerCount() const;
  bool HasState(int layer, std::string_view state) const;
  int FindLayerOfState(std::string_view state) const;
  void AddBehaviour(std::shared_ptr<StateBehaviour> behaviour) {
    AddBehaviour(std::move(behaviour), detail::kHearsAll);
  }
  // The same. A behaviour whose class is B itself is known to do nothing in the calls B does not
  // override, so a report that only those would get is not made.
  template <class B>
    requires(std::is_base_of_v<StateBehaviour, B> && !std::is_same_v<B, StateBehaviour>)
  void AddBehaviour(std::shared_ptr<B> behaviour) {
    const unsigned hears =
        behaviour && typeid(*behaviour) == typeid(B) ? detail::ReportsHeardBy<B>() : detail::kHearsAll;
    AddBehaviour(std::shared_ptr<StateBehaviour>(std::move(behaviour)), hears);
  }
  void OverrideClip(std::string_view slotClipName, std::shared_ptr<const AnimationClip> clip);
  // The current state reaches normalized time 1 at the next pass (the test harness uses it).
  void FinishState(int layer = 0);

  void OnDisable() override;

  // One animation pass of this animator (the animation phase calls it).
  void Advance();

 private:
  class Dispatch;
  friend void detail::TickAnimators();
  // The pass as above, for the animation phase, which holds a handle to it already.
  void Advance(const Ref<Animator>& self);
  void AddBehaviour(std::shared_ptr<StateBehaviour> behaviour, unsigned hears);
  void Sync() const;
  // Re-reads the observers on the object when its component list changed since the last look,
  // unless a dispatch is walking them (the walk keeps the list it began with).
  void RefreshObservers();
  mutable AnimatorRuntime runtime_;
  std::vector<std::shared_ptr<StateBehaviour>> behaviours_;
  unsigned behavioursHear_ = 0;  // the calls some behaviour overrides (detail::kHears...)
  // The object's observers in add order as last read, and the object's component version then.
  std::vector<Ref<AnimatorStateObserver>> observers_;
  std::uint32_t observersVersion_ = 0;
  int observerWalks_ = 0;
};

}  // namespace engine::anim

namespace engine {
using anim::Animator;
}
