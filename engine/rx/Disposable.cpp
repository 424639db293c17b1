#include "engine/rx/Disposable.h"

#include <utility>

#include "engine/rx/CompositeDisposable.h"

namespace engine::rx {

namespace {
class ActionBody final : public Disposable::Body {
 public:
  explicit ActionBody(std::function<void()> action) : action_(std::move(action)) {}

 protected:
  void OnDispose() override {
    // Moved out first: the action may dispose this handle again or drop the last copy of it.
    auto action = std::move(action_);
    action_ = nullptr;
    if (action) action();
  }

 private:
  std::function<void()> action_;
};
}  // namespace

Disposable Disposable::Create(std::function<void()> onDispose) {
  return Of(std::make_shared<ActionBody>(std::move(onDispose)));
}

Disposable Disposable::Empty() { return Disposable(); }

Disposable Disposable::Of(std::shared_ptr<Body> body) {
  Disposable d;
  d.state_ = std::move(body);
  return d;
}

void Disposable::Dispose() {
  if (!state_) return;
  // A local reference: the body's end may drop the last other copy of this handle.
  auto body = state_;
  body->End();
}

bool Disposable::IsDisposed() const { return !state_ || state_->IsDisposed(); }

Disposable& Disposable::AddTo(CompositeDisposable& group) {
  group.Add(*this);
  return *this;
}

}  // namespace engine::rx
