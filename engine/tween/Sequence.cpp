/*
 * Gives callers a chainable handle over a shared SequenceCore. Each placing call gets the core
 * through seq, forwards to it and returns the handle. The core's accepted-or-refused result is
 * dropped, so a chain carries on either way.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace engine::tween {

detail::SequenceCore* Sequence::seq() const {
  // An empty handle, an inactive core or a plain tween yields null, which turns the placing calls
  // into no-ops. The isSequence test is what makes the cast valid.
  if (!core_ || !core_->active || !core_->isSequence()) return nullptr;
  return static_cast<detail::SequenceCore*>(core_.get());
}

Sequence& Sequence::Append(Tween t) {
  if (auto* s = seq()) s->Append(t.shared());
  return *this;
}
Sequence& Sequence::Join(Tween t) {
  if (auto* s = seq()) s->Join(t.shared());
  return *this;
}
Sequence& Sequence::Insert(float at, Tween t) {
  if (auto* s = seq()) s->Insert(at, t.shared());
  return *this;
}
Sequence& Sequence::Prepend(Tween t) {
  if (auto* s = seq()) s->Prepend(t.shared());
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = seq()) s->AppendInterval(seconds);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = seq()) s->PrependInterval(seconds);
  return *this;
}
Sequence& Sequence::AppendCallback(Action a) {
  if (auto* s = seq()) s->AppendCallback(std::move(a));
  return *this;
}
Sequence& Sequence::InsertCallback(float at, Action a) {
  if (auto* s = seq()) s->InsertCallback(at, std::move(a));
  return *this;
}

Sequence MakeSequence() {
  return Sequence(detail::Launch(std::make_shared<detail::SequenceCore>()).shared());
}

}  // namespace engine::tween
