#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine::detail {

// Live components of one kind in creation order, for the passes that drive them.
template <class T>
class ComponentRegistry {
 public:
  void Add(T* c) { items_.push_back(c); }
  void Remove(T* c) { std::erase(items_, c); }
  // Weak handles, so a pass survives components that go away while it runs.
  std::vector<Ref<T>> Snapshot() const {
    std::vector<Ref<T>> out;
    out.reserve(items_.size());
    for (T* c : items_) out.emplace_back(c);
    return out;
  }
  const std::vector<T*>& items() const { return items_; }
  // f(T&) for each component registered when the pass begins that is still alive when its turn
  // comes; ones added during the pass wait for the next. The handles are kept between passes,
  // so a pass over an unchanged registry allocates nothing.
  template <class F>
  void ForEachLive(F&& f) {
    if (iterating_) {   // a pass started from inside a pass takes its own snapshot
      for (auto& r : Snapshot())
        if (T* c = r.get()) f(*c);
      return;
    }
    struct Pass {
      ComponentRegistry& r;
      explicit Pass(ComponentRegistry& reg) : r(reg) { r.iterating_ = true; }
      ~Pass() {
        r.scratch_.clear();
        r.iterating_ = false;
      }
    } pass(*this);
    for (T* c : items_) scratch_.emplace_back(c);
    for (std::size_t i = 0; i < scratch_.size(); ++i)
      if (T* c = scratch_[i].get()) f(*c);
  }

 private:
  std::vector<T*> items_;
  std::vector<Ref<T>> scratch_;
  bool iterating_ = false;
};

}  // namespace engine::detail
