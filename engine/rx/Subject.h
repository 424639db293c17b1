#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/SubscriberList.h"

namespace engine::rx {

// An event source: values go at once to the current subscribers (also when sent from inside a
// delivery); it keeps no current value.
template <class T>
class Subject {
 public:
  Subject() : core_(std::make_shared<Core>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  // The moved-from subject is a fresh one; handles and streams stay with the moved state.
  Subject(Subject&& other) : core_(std::exchange(other.core_, std::make_shared<Core>())) {}
  Subject& operator=(Subject&& other) {
    if (this != &other) core_ = std::exchange(other.core_, std::make_shared<Core>());
    return *this;
  }

  void OnNext(const T& value) {
    auto core = core_;  // the subject may be destroyed by a subscriber
    if (core->completed) return;
    core->list.ForEach([&](auto& entry) { entry.observer.onNext(value); });
  }

  // Completes every subscriber; later subscribers complete at once.
  void OnCompleted() {
    auto core = core_;
    if (core->completed) return;
    core->completed = true;
    core->list.ForEach([](auto& entry) { entry.observer.onCompleted(); });
    core->list.DeactivateAll();
  }

  bool HasObservers() const { return core_->list.HasActive(); }

  Observable<T> AsObservable() const {
    return Observable<T>([weak = std::weak_ptr<Core>(core_)](Observer<T> observer) -> Disposable {
      auto core = weak.lock();
      if (!core) return Disposable::Empty();
      if (core->completed) {
        observer.onCompleted();
        return Disposable::Empty();
      }
      return detail::SubscriberList<T>::Add(ListOf(core), std::move(observer));
    });
  }

  Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
    return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
  }

 private:
  struct Core {
    detail::SubscriberList<T> list;
    bool completed = false;
  };
  static std::shared_ptr<detail::SubscriberList<T>> ListOf(const std::shared_ptr<Core>& core) {
    return std::shared_ptr<detail::SubscriberList<T>>(core, &core->list);
  }

  std::shared_ptr<Core> core_;
};

}  // namespace engine::rx
