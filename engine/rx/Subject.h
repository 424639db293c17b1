#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/SubjectCore.h"

namespace engine::rx {

// An event source: values go at once to the current subscribers (also when sent from inside a
// delivery); it keeps no current value.
template <class T>
class Subject {
 public:
  Subject() : core_(std::make_shared<detail::SubjectCore<T>>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  // The moved-from subject is a fresh one; handles and streams stay with the moved state.
  Subject(Subject&& other) : core_(std::exchange(other.core_, std::make_shared<detail::SubjectCore<T>>())) {}
  Subject& operator=(Subject&& other) {
    if (this != &other) core_ = std::exchange(other.core_, std::make_shared<detail::SubjectCore<T>>());
    return *this;
  }

  void OnNext(const T& value) {
    auto core = core_;  // the subject may be destroyed by a subscriber
    core->OnNext(value);
  }

  // Completes every subscriber; later subscribers complete at once.
  void OnCompleted() {
    auto core = core_;
    core->OnCompleted();
  }

  bool HasObservers() const { return core_->HasObservers(); }

  Observable<T> AsObservable() const { return detail::SubjectCore<T>::Stream(core_, *core_); }

  Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
    return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
  }

 private:
  std::shared_ptr<detail::SubjectCore<T>> core_;
};

}  // namespace engine::rx
