#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class AsyncStatus { None, Succeeded, Failed };

namespace detail {
// The state of one asynchronous operation, shared by its handles and the loader.
class AsyncOpBase : public std::enable_shared_from_this<AsyncOpBase> {
 public:
  virtual ~AsyncOpBase();
  // Completion callbacks run once, in registration order; one registered after completion runs
  // in the next completion phase, never inside the call that registers it.
  ListenerId AddListener(std::function<void()> fn);
  void RemoveListener(ListenerId id);
  void AddReleasedHook(std::function<void()> fn);
  // Called by the loader.
  void Complete(AsyncStatus status);
  void RunListener(ListenerId id);
  void RunReleasedHooks();

  std::string address;
  AsyncStatus status = AsyncStatus::None;
  bool done = false;
  bool released = false;
  enum class Kind { Instance, Asset, SceneLoad, SceneUnload } kind = Kind::Asset;

 private:
  struct Listener {
    ListenerId id;
    std::function<void()> fn;
  };
  std::vector<Listener> listeners_;
  std::vector<std::function<void()>> releasedHooks_;
  ListenerId nextId_ = 0;
};

template <class T>
class AsyncOp : public AsyncOpBase {
 public:
  T result{};
};
}  // namespace detail

// A copyable view of one operation of the asset loader.
template <class T>
class AsyncHandle {
 public:
  AsyncHandle() = default;
  explicit AsyncHandle(std::shared_ptr<detail::AsyncOp<T>> op) : op_(std::move(op)) {}

  bool IsDone() const { return op_ && op_->done; }
  AsyncStatus Status() const { return op_ ? op_->status : AsyncStatus::None; }
  // Empty when failed or not done.
  const T& Result() const {
    static const T empty{};
    return op_ && op_->status == AsyncStatus::Succeeded ? op_->result : empty;
  }
  float PercentComplete() const { return IsDone() ? 1.0f : 0.0f; }
  ListenerId Completed(std::function<void(AsyncHandle<T>)> fn) {
    if (!op_ || !fn) return 0;
    std::weak_ptr<detail::AsyncOp<T>> weak = op_;
    return op_->AddListener([weak, fn = std::move(fn)] {
      if (auto o = weak.lock()) fn(AsyncHandle<T>(o));
    });
  }
  void RemoveCompleted(ListenerId id) {
    if (op_) op_->RemoveListener(id);
  }
  // Runs when the operation is released (a scene unloaded or replaced, an asset released).
  void OnReleased(std::function<void()> fn) {
    if (op_) op_->AddReleasedHook(std::move(fn));
  }
  bool valid() const { return static_cast<bool>(op_); }
  const std::shared_ptr<detail::AsyncOp<T>>& op() const { return op_; }

 private:
  std::shared_ptr<detail::AsyncOp<T>> op_;
};

}  // namespace engine
