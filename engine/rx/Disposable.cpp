#include "engine/rx/Disposable.h"

#include <utility>

#include "engine/rx/CompositeDisposable.h"

namespace engine::rx {

struct Disposable::State {
  std::function<void()> onDispose;
  bool disposed = false;
};

Disposable Disposable::Create(std::function<void()> onDispose) {
  Disposable d;
  d.state_ = std::make_shared<State>();
  d.state_->onDispose = std::move(onDispose);
  return d;
}

Disposable Disposable::Empty() { return Disposable(); }

void Disposable::Dispose() {
  if (!state_ || state_->disposed) return;
  state_->disposed = true;
  // Moved out first: the action may dispose this handle again or drop the last copy of it.
  auto action = std::move(state_->onDispose);
  state_->onDispose = nullptr;
  if (action) action();
}

bool Disposable::IsDisposed() const { return !state_ || state_->disposed; }

Disposable& Disposable::AddTo(CompositeDisposable& group) {
  group.Add(*this);
  return *this;
}

}  // namespace engine::rx
