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

 private:
  std::vector<T*> items_;
};

}  // namespace engine::detail
