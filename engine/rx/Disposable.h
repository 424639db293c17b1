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
  // What a handle ends. Sources keep each subscriber as a body of its own, so that a subscription
  // is a single allocation: the handle shares the subscriber's entry instead of holding an action
  // that finds it again.
  class Body {
   public:
    Body() = default;
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    virtual ~Body() = default;
    bool IsDisposed() const { return disposed_; }
    // Runs OnDispose once; later calls do nothing.
    void End() {
      if (disposed_) return;
      disposed_ = true;
      OnDispose();
    }

   protected:
    virtual void OnDispose() = 0;
    // Ended without OnDispose: for an owner that has already let the subscriber go itself.
    void MarkDisposed() { disposed_ = true; }

   private:
    bool disposed_ = false;
  };

  Disposable() = default;  // same as Empty()
  static Disposable Create(std::function<void()> onDispose);
  static Disposable Empty();
  // A handle of that body (none: the empty handle).
  static Disposable Of(std::shared_ptr<Body> body);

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
  std::shared_ptr<Body> state_;
};

}  // namespace engine::rx
