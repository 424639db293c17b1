#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ValueTween.h"

namespace engine {
class AnimationCurve;
}

namespace engine::tween {

using Action = std::function<void()>;

// A handle on a tween or a sequence. Calls on an empty or killed tween do nothing. The setters
// are meant for the moment the tween is made; controls (Play, Pause, ...) on a tween nested in
// a sequence are refused, since the sequence drives it.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  Tween& SetEase(Ease);
  Tween& SetEase(const AnimationCurve&);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
  Tween& SetUnscaled(bool unscaled = true);
  Tween& SetAutoKill(bool autoKill);
  Tween& SetId(std::string id);
  Tween& SetRelative(bool relative = true);
  Tween& From();
  // The object Kill(target) and IsTweening(target) look for. A tween whose target belongs to a
  // scene object is killed, without completing, when that object is destroyed.
  Tween& SetTarget(Ref<Object> target);

  Tween& OnStart(Action);
  Tween& OnPlay(Action);
  Tween& OnUpdate(Action);
  Tween& OnStepComplete(Action);
  Tween& OnComplete(Action);
  Tween& OnKill(Action);

  void Play();
  void Pause();
  void Restart(bool includeDelay = true);
  void Rewind(bool includeDelay = true);
  void Complete();
  void Kill(bool complete = false);
  void Goto(float seconds, bool andPlay = false);

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Completed or killed (or empty): a routine can wait for a tween with co_await tween.
  bool IsDone() const;
  float Duration(bool includeLoops = true) const;  // without the delay; endless loops give infinity
  float Elapsed() const;                           // without the delay, loops included
  bool valid() const { return core_ != nullptr; }

  detail::TweenCore* core() const { return core_.get(); }
  const std::shared_ptr<detail::TweenCore>& shared() const { return core_; }

 protected:
  bool Controllable(const char* what) const;
  std::shared_ptr<detail::TweenCore> core_;
};

namespace detail {
// Registers a newly made tween with the runner and hands back its handle.
Tween Launch(std::shared_ptr<TweenCore> core);
}

// A tween of any value with +, - and * float (float, Vector2, Vector3, Color) or of int64_t.
template <class T>
Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  return detail::Launch(std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}

// Kill, pause, play, restart by target or id; each returns how many tweens it touched. A scene
// object as target also stands for the tweens of its transform and components.
int Kill(Ref<Object> target, bool complete = false);
int Kill(std::string_view id, bool complete = false);
void KillAll();
int Pause(std::string_view id);
int Play(std::string_view id);
int Restart(std::string_view id);
bool IsTweening(Ref<Object> target);
bool IsTweening(std::string_view id);

}  // namespace engine::tween
