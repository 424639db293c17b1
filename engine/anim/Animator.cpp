#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorStateObserver.h"
#include "engine/anim/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine::anim {

namespace {
engine::detail::ComponentRegistry<Animator>& Registry() {
  static engine::detail::ComponentRegistry<Animator> r;
  return r;
}
}  // namespace

// Hands the state machine's reports to the behaviours, the observers and the object's components.
class Animator::Dispatch final : public AnimatorRuntime::Sink {
 public:
  explicit Dispatch(Animator& a) : a_(a), self_(&a) {}
  bool Alive() const override {
    Animator* a = self_.get();
    return a && a->isActiveAndEnabled() && !a->markedForDestroy();
  }
  void Entered(const StateInfo& s) override {
    auto behaviours = a_.behaviours_;
    for (auto& b : behaviours) {
      b->OnStateEnter(a_, s);
      if (!Alive()) return;
    }
    Observers([&](AnimatorStateObserver& o) { o.entered_.OnNext(s); });
  }
  void Exited(const StateInfo& s) override {
    auto behaviours = a_.behaviours_;
    for (auto& b : behaviours) {
      b->OnStateExit(a_, s);
      if (!Alive()) return;
    }
    Observers([&](AnimatorStateObserver& o) { o.exited_.OnNext(s); });
  }
  void Updated(const StateInfo& s) override {
    auto behaviours = a_.behaviours_;
    for (auto& b : behaviours) {
      b->OnStateUpdate(a_, s);
      if (!Alive()) return;
    }
    Observers([&](AnimatorStateObserver& o) { o.updated_.OnNext(s); });
  }
  void Event(const AnimationEvent& e) override {
    std::vector<Ref<Component>> receivers;
    for (Component* c : a_.gameObject().GetComponents<Component>()) receivers.emplace_back(c);
    for (auto& r : receivers) {
      Component* c = r.get();
      if (!c || !c->enabled() || c->markedForDestroy()) continue;
      c->OnAnimationEvent(e);
      if (!Alive()) return;
    }
  }

 private:
  template <class F>
  void Observers(F f) {
    if (!Alive()) return;
    std::vector<Ref<AnimatorStateObserver>> list;
    for (auto* o : a_.gameObject().GetComponents<AnimatorStateObserver>()) list.emplace_back(o);
    for (auto& r : list) {
      if (!r || !r->enabled()) continue;
      f(*r);
      if (!Alive()) return;
    }
  }
  Animator& a_;
  Ref<Animator> self_;
};

Animator::Animator() { Registry().Add(this); }
Animator::~Animator() { Registry().Remove(this); }

void Animator::Sync() const {
  if (runtime_.controller() != controller) runtime_.SetController(controller);
}

void Animator::Play(std::string_view s, int layer, float t) { Sync(); runtime_.Play(s, layer, t); }
void Animator::SetTrigger(std::string_view n) { Sync(); runtime_.SetTrigger(n); }
void Animator::ResetTrigger(std::string_view n) { Sync(); runtime_.ResetTrigger(n); }
void Animator::SetBool(std::string_view n, bool v) { Sync(); runtime_.SetBool(n, v); }
bool Animator::GetBool(std::string_view n) const { Sync(); return runtime_.GetBool(n); }
void Animator::SetInteger(std::string_view n, int v) { Sync(); runtime_.SetInteger(n, v); }
int Animator::GetInteger(std::string_view n) const { Sync(); return runtime_.GetInteger(n); }
void Animator::SetFloat(std::string_view n, float v) { Sync(); runtime_.SetFloat(n, v); }
float Animator::GetFloat(std::string_view n) const { Sync(); return runtime_.GetFloat(n); }
StateInfo Animator::CurrentState(int layer) const { Sync(); return runtime_.CurrentState(layer); }
int Animator::layerCount() const { Sync(); return runtime_.layerCount(); }
bool Animator::HasState(int layer, std::string_view s) const { Sync(); return runtime_.HasState(layer, s); }
int Animator::FindLayerOfState(std::string_view s) const { Sync(); return runtime_.FindLayerOfState(s); }
void Animator::OverrideClip(std::string_view slot, std::shared_ptr<const AnimationClip> clip) {
  Sync();
  runtime_.OverrideClip(slot, std::move(clip));
}
void Animator::FinishState(int layer) { Sync(); runtime_.FinishState(layer); }

void Animator::AddBehaviour(std::shared_ptr<StateBehaviour> b) {
  if (b) behaviours_.push_back(std::move(b));
}

void Animator::OnDisable() {
  Sync();
  runtime_.Forget();
}

void Animator::Advance() {
  if (!isActiveAndEnabled() || markedForDestroy()) return;
  Sync();
  float dt = updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Dispatch sink(*this);
  runtime_.Advance(dt * speed, sink);
}

namespace detail {
void TickAnimators() {
  Registry().ForEachLive([](Animator& c) { c.Advance(); });
}
}  // namespace detail

}  // namespace engine::anim
