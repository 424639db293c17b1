#pragma once
#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine::detail {

// Live components of one kind in creation order, for the passes that drive them.
template <class T>
class ComponentRegistry {
 public:
  void Add(T* c) {
    items_.push_back(c);
    ++version_;
  }
  void Remove(T* c) {
    std::erase(items_, c);
    ++version_;
  }
  // Weak handles, so a pass survives components that go away while it runs.
  std::vector<Ref<T>> Snapshot() const {
    std::vector<Ref<T>> out;
    out.reserve(items_.size());
    for (T* c : items_) out.emplace_back(c);
    return out;
  }
  const std::vector<T*>& items() const { return items_; }
  // f(T&) for each component registered when the pass begins that is still alive when its turn
  // comes; ones added during the pass wait for the next. f may also take the component's handle
  // as a second argument. The handles are kept from pass to pass and taken again only when the
  // registry changed, so a pass over an unchanged registry neither allocates nor copies a handle.
  template <class F>
  void ForEachLive(F&& f) {
    if (iterating_) {   // a pass started from inside a pass takes its own snapshot
      for (auto& r : Snapshot())
        if (T* c = r.get()) Call(f, *c, r);
      return;
    }
    struct Pass {
      ComponentRegistry& r;
      explicit Pass(ComponentRegistry& reg) : r(reg) { r.iterating_ = true; }
      ~Pass() { r.iterating_ = false; }
    } pass(*this);
    if (scratchVersion_ != version_) {
      scratch_.clear();
      for (T* c : items_) scratch_.emplace_back(c);
      scratchVersion_ = version_;
    }
    // Nothing changes scratch_ during the pass: a nested pass takes its own snapshot.
    for (std::size_t i = 0; i < scratch_.size(); ++i)
      if (T* c = scratch_[i].get()) Call(f, *c, scratch_[i]);
  }

 private:
  template <class F>
  static void Call(F& f, T& c, const Ref<T>& r) {
    if constexpr (std::is_invocable_v<F&, T&, const Ref<T>&>)
      f(c, r);
    else
      f(c);
  }

  std::vector<T*> items_;
  std::vector<Ref<T>> scratch_;
  unsigned long version_ = 0, scratchVersion_ = 0;
  bool iterating_ = false;
};

}  // namespace engine::detail
