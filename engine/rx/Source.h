#pragma once
#include <functional>
#include <memory>

#include "engine/rx/Disposable.h"

namespace engine::rx::detail {

// A source that keeps its own subscriber list (a subject, a property): an observable made from it
// subscribes straight into that list, so a subscription costs one entry and no wrappers. `self`
// is the source as its owner holds it; `withCurrent` asks a property for its current value at once.
template <class T>
class Source {
 public:
  virtual Disposable AddDirect(const std::shared_ptr<Source>& self, std::function<void(const T&)> onNext,
                               std::function<void()> onCompleted, bool withCurrent) = 0;

 protected:
  Source() = default;
  ~Source() = default;
};

}  // namespace engine::rx::detail
