#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to an object or component: reads as null once the object is destroyed.
// Equality is identity (two empty Refs are equal); a Ref to a destroyed object compares
// equal to nullptr but keeps its identity, so Refs stay valid keys of hashed containers.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p) {
    if (p_) token_ = static_cast<const Object*>(p_)->liveness();
  }
  Ref(T& r) : Ref(&r) {}
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& o) : p_(o.p_), token_(o.token_) {}

  T* get() const { return token_ && token_->alive ? p_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  // Empty when the object is not a U (or is gone).
  template <class U>
  Ref<U> As() const {
    U* u = dynamic_cast<U*>(get());
    Ref<U> r;
    if (u) {
      r.p_ = u;
      r.token_ = token_;
    }
    return r;
  }

  bool operator==(const Ref& o) const { return token_ == o.token_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() {
    p_ = nullptr;
    token_.reset();
  }
  const void* identity() const { return token_.get(); }

 private:
  template <class>
  friend class Ref;
  T* p_ = nullptr;
  std::shared_ptr<detail::Liveness> token_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& r) const noexcept {
    return std::hash<const void*>()(r.identity());
  }
};
