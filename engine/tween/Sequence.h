#pragma once
#include "engine/tween/Tween.h"

namespace engine::tween {

namespace detail {
class SequenceCore;
}

// A timeline of tweens and callbacks. Elements are placed before the sequence first plays;
// placing a tween that has started, is nested elsewhere or loops endlessly is refused.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

  Sequence& Append(Tween);
  Sequence& Join(Tween);      // at the start of the element placed last
  Sequence& Insert(float at, Tween);
  Sequence& Prepend(Tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Action);
  Sequence& InsertCallback(float at, Action);

 private:
  detail::SequenceCore* seq() const;
};

// A new, empty sequence, playing; its default ease is linear.
Sequence MakeSequence();

}  // namespace engine::tween
