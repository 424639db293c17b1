#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/system/Color.h"
#include "engine/system/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// A tween configured in a template and built when the component wakes up.
class TweenAnimation : public Component {
 public:
  enum class Type {
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    Scale,
    Fade,
    Color,
    AnchorPos,
    SizeDelta,
    Value,
    ShakePosition
  };
  Type type = Type::Move;
  Vector3 endValueV3;
  float endValueFloat = 0;
  engine::Color endValueColor = engine::Color::white;
  bool isRelative = false, isFrom = false;
  float duration = 1, delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true, autoKill = true, ignoreTimeScale = false;
  std::string id;
  Ref<Object> target;  // empty: the own object
  enum class OnEnable { None, Play, Restart } onEnable = OnEnable::None;
  enum class OnDisable { None, Pause, Rewind, Kill } onDisable = OnDisable::None;
  engine::Event<> onStart, onPlay, onUpdate, onStepComplete, onComplete, onRewind;

  void Play();
  void Pause();
  void Restart();
  void Rewind();
  void Complete();
  void Kill();
  Tween tween() const { return tween_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // A live tween, rebuilt after a kill while the object lives; false when none can be made.
  bool Ensure();
  Tween Build();
  Tween tween_;
};

}  // namespace engine::tween
