#pragma once
#include <memory>

#include "engine/rx/Observable.h"
#include "engine/rx/SubjectCore.h"
#include "engine/rx/Unit.h"

// What the reactive containers share: their core holds the elements (`items`) beside a `cleared` and
// a `count` subject.
namespace engine::rx::detail {

// Empties the container with one reset event; the count is reported only when there was something.
template <class Core>
void ClearContainer(Core& core) {
  const bool hadItems = !core.items.empty();
  core.items.clear();
  core.cleared.OnNext(Unit{});
  if (hadItems) core.count.OnNext(0);
}

// The count changes; with notifyCurrentCount each subscriber hears the present count right after it
// has subscribed.
template <class Core>
Observable<int> CountStream(const std::shared_ptr<Core>& core, bool notifyCurrentCount) {
  if (!notifyCurrentCount) return SubjectCore<int>::Stream(core, core->count);
  return Observable<int>([weak = std::weak_ptr<Core>(core)](Observer<int> observer) -> Disposable {
    auto strong = weak.lock();
    if (!strong) return Disposable::Empty();
    auto handle =
        SubjectCore<int>::Stream(strong, strong->count).Subscribe(observer.onNext, observer.onCompleted);
    observer.onNext(static_cast<int>(strong->items.size()));
    return handle;
  });
}

}  // namespace engine::rx::detail
