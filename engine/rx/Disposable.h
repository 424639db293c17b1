#pragma once
#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Component;
}  // namespace engine

namespace engine::rx {

class CompositeDisposable;

// Handle of a subscription (or of anything that must be ended once). Copies share the same
// subscription; dropping a handle does not end it.
class [[nodiscard]] Disposable {
 public:
  Disposable() = default;  // same as Empty()
  static Disposable Create(std::function<void()> onDispose);
  static Disposable Empty();

  // Runs the end action once; later calls do nothing.
  void Dispose();
  // True once disposed, and always for an empty handle.
  bool IsDisposed() const;

  Disposable& AddTo(CompositeDisposable& group);
  // Ends the subscription when the object is destroyed (deferred destroy, unload or teardown),
  // not when it is merely disabled or deactivated.
  Disposable& AddTo(GameObject& owner);
  Disposable& AddTo(Component& owner);

  // Same subscription (copies of one handle compare equal).
  friend bool operator==(const Disposable& a, const Disposable& b) { return a.state_ == b.state_; }

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine::rx
