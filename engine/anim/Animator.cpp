#include "engine/anim/Animator.h"

#include <array>
#include <memory>
#include <vector>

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
namespace {
// Weak handles to the components a dispatch calls, taken before the first call (a callback may
// add or destroy components); up to eight without allocating, as a dispatch runs every frame.
template <class T>
class Handles {
 public:
  void Add(T* c) {
    if (count_ < kept_.size()) kept_[count_++] = Ref<T>(c);
    else more_.emplace_back(c);
  }
  // f(T&) for each one still alive; stops when f returns false.
  template <class F>
  void ForEach(F&& f) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (T* c = kept_[i].get(); c != nullptr && !f(*c)) return;
    for (const Ref<T>& r : more_)
      if (T* c = r.get(); c != nullptr && !f(*c)) return;
  }

 private:
  std::array<Ref<T>, 8> kept_;
  std::size_t count_ = 0;
  std::vector<Ref<T>> more_;
};
}  // namespace

class Animator::Dispatch final : public AnimatorRuntime::Sink {
 public:
  Dispatch(Animator& a, const Ref<Animator>& self) : a_(a), self_(self) {}
  bool Alive() const override {
    Animator* a = self_.get();
    return a && a->isActiveAndEnabled() && !a->markedForDestroy();
  }
  // A report that no behaviour and no subscriber of an observer would receive is not made.
  bool Wants(Report r) const override {
    const unsigned call = r == Report::Entered  ? detail::kHearsEnter
                          : r == Report::Exited ? detail::kHearsExit
                                                : detail::kHearsUpdate;
    if (a_.behavioursHear_ & call) return true;
    a_.RefreshObservers();
    for (const Ref<AnimatorStateObserver>& ref : a_.observers_) {
      const AnimatorStateObserver* o = ref.get();
      if (!o) continue;
      const auto& subject = r == Report::Entered  ? o->entered_
                            : r == Report::Exited ? o->exited_
                                                  : o->updated_;
      if (subject.HasObservers()) return true;
    }
    return false;
  }
  void Entered(const StateInfo& s) override {
    if (!Behaviours([&](StateBehaviour& b) { b.OnStateEnter(a_, s); })) return;
    Observers([&](AnimatorStateObserver& o) { o.entered_.OnNext(s); });
  }
  void Exited(const StateInfo& s) override {
    if (!Behaviours([&](StateBehaviour& b) { b.OnStateExit(a_, s); })) return;
    Observers([&](AnimatorStateObserver& o) { o.exited_.OnNext(s); });
  }
  void Updated(const StateInfo& s) override {
    if (!Behaviours([&](StateBehaviour& b) { b.OnStateUpdate(a_, s); })) return;
    Observers([&](AnimatorStateObserver& o) { o.updated_.OnNext(s); });
  }
  void Event(const AnimationEvent& e) override {
    Handles<Component> receivers;
    a_.gameObject().ForEachComponent<Component>([&](Component& c) { receivers.Add(&c); });
    receivers.ForEach([&](Component& c) {
      if (!c.enabled() || c.markedForDestroy()) return true;
      c.OnAnimationEvent(e);
      return Alive();
    });
  }

 private:
  // The behaviours there when the call began (one added by a callback waits for the next call),
  // without copying the list; false once the animator is gone.
  template <class F>
  bool Behaviours(F f) {
    const std::size_t n = a_.behaviours_.size();
    for (std::size_t i = 0; i < n && i < a_.behaviours_.size(); ++i) {
      std::shared_ptr<StateBehaviour> b = a_.behaviours_[i];
      f(*b);
      if (!Alive()) return false;
    }
    return true;
  }
  // The observers on the object when the call reaches them (after the behaviours), in add order:
  // one added by a callback waits for the next report, one destroyed, disabled or marked for
  // destruction before its turn is skipped.
  template <class F>
  void Observers(F f) {
    if (!Alive()) return;
    a_.RefreshObservers();
    const std::vector<Ref<AnimatorStateObserver>>& list = a_.observers_;
    if (list.empty()) return;
    const auto due = [](const AnimatorStateObserver* o) {
      return o && o->enabled() && !o->markedForDestroy();
    };
    if (list.size() == 1) {  // mostly: nothing runs before the call that could change the list
      if (AnimatorStateObserver* o = list[0].get(); due(o)) f(*o);
      return;
    }
    // The list stays as it is until the walk ends (RefreshObservers waits for it), even when a
    // callback adds an observer or reports again.
    struct Walk {
      Animator& a;
      const Ref<Animator>& self;
      ~Walk() {
        if (self.get()) --a.observerWalks_;  // a destroyed animator walks no more
      }
    } walk{a_, self_};
    ++a_.observerWalks_;
    for (std::size_t i = 0; i < list.size(); ++i) {
      AnimatorStateObserver* o = list[i].get();
      if (!due(o)) continue;
      f(*o);
      if (!Alive()) break;
    }
  }
  Animator& a_;
  const Ref<Animator>& self_;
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

void Animator::AddBehaviour(std::shared_ptr<StateBehaviour> b, unsigned hears) {
  if (!b) return;
  behaviours_.push_back(std::move(b));
  behavioursHear_ |= hears;
}

void Animator::OnDisable() {
  Sync();
  runtime_.Forget();
}

void Animator::RefreshObservers() {
  if (observerWalks_ > 0) return;
  const std::uint32_t version = gameObject().componentsVersion();
  if (version == observersVersion_) return;
  observersVersion_ = version;
  observers_.clear();
  gameObject().ForEachComponent<AnimatorStateObserver>(
      [&](AnimatorStateObserver& o) { observers_.emplace_back(&o); });
}

void Animator::Advance() {
  Advance(Ref<Animator>(this));
}

void Animator::Advance(const Ref<Animator>& self) {
  if (!isActiveAndEnabled() || markedForDestroy()) return;
  Sync();
  float dt = updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Dispatch sink(*this, self);
  runtime_.Advance(dt * speed, sink);
}

namespace detail {
void TickAnimators() {
  Registry().ForEachLive([](Animator& c, const Ref<Animator>& self) { c.Advance(self); });
}
}  // namespace detail

}  // namespace engine::anim
