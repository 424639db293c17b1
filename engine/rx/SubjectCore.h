#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Source.h"
#include "engine/rx/SubscriberList.h"

namespace engine::rx::detail {

// The state of an event source: its subscribers and whether it has completed. A subject holds one
// on the heap; collections and dictionaries hold theirs inline in their own shared state, so their
// five event streams cost no allocation each. The owner keeps its state alive while it delivers.
template <class T>
class SubjectCore final : public Source<T> {
 public:
  void OnNext(const T& value) {
    if (completed_) return;
    list_.ForEach([&](auto& entry) { entry.Next(value); });
  }

  void OnCompleted() {
    if (completed_) return;
    completed_ = true;
    list_.ForEach([](auto& entry) { entry.Complete(); });
    list_.DeactivateAll();
  }

  bool HasObservers() const { return list_.HasActive(); }

  // `owner` is the shared state this core lives in.
  template <class Owner>
  static Observable<T> Stream(const std::shared_ptr<Owner>& owner, SubjectCore& core) {
    return Observable<T>(std::weak_ptr<Source<T>>(std::shared_ptr<Source<T>>(owner, &core)), false);
  }

  Disposable AddDirect(const std::shared_ptr<Source<T>>& self, std::function<void(const T&)> onNext,
                       std::function<void()> onCompleted, bool) override {
    if (completed_) {
      if (onCompleted) {
        try {
          onCompleted();
        } catch (...) {
          ReportSubscriberThrew();
        }
      }
      return Disposable::Empty();
    }
    return Disposable::Of(SubscriberList<T>::Add(std::shared_ptr<SubscriberList<T>>(self, &list_),
                                                 Observer<T>{std::move(onNext), std::move(onCompleted)}));
  }

 private:
  SubscriberList<T> list_;
  bool completed_ = false;
};

}  // namespace engine::rx::detail
