#pragma once
#include <functional>
#include <memory>

#include "engine/rx/Disposable.h"

namespace engine::rx {

// What a stream delivers to: values, then at most one completion.
template <class T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;
};

namespace detail {

// The end of one subscription. The handle exists before the upstream subscription does, because
// a source may deliver (and the subscriber may end) inside the subscribe call itself; an upstream
// attached after the end is disposed at once.
class SubscriptionEnd {
 public:
  SubscriptionEnd();
  void Attach(Disposable upstream) const;
  void End() const { handle_.Dispose(); }
  bool Ended() const { return handle_.IsDisposed(); }
  const Disposable& Handle() const { return handle_; }

 private:
  std::shared_ptr<Disposable> upstream_;
  mutable Disposable handle_;  // copies share its state, so ending through a const copy is fine
};

// Call inside a catch block: logs the exception of a subscriber at error level.
void ReportSubscriberThrew();

}  // namespace detail
}  // namespace engine::rx
