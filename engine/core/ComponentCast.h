#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine::detail {

// dynamic_cast of a component, remembered per concrete class. The cast walks the class tree and
// compares type names on the way, and the per-frame passes ask the same few questions of the same
// classes thousands of times a frame. A concrete class fixes where a base lies inside it, so the
// answer (that offset, or none) is kept in a small table per target class, per thread.
template <class T, class From>
T* CastTo(From* c) {
  if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<From>>) {
    return c;
  } else {
    if (c == nullptr) return nullptr;
    struct Slot {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0;
    };
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    constexpr std::size_t kSlots = 16;
    thread_local Slot slots[kSlots];
    const std::type_info* type = &typeid(*c);
    Slot& s = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
    const char* top = static_cast<const char*>(dynamic_cast<const void*>(c));
    if (s.type != type) {
      T* t = dynamic_cast<T*>(c);
      s.type = type;
      s.offset = t ? reinterpret_cast<const char*>(t) - top : kNone;
      return t;
    }
    if (s.offset == kNone) return nullptr;
    return static_cast<T*>(static_cast<void*>(const_cast<char*>(top + s.offset)));
  }
}

}  // namespace engine::detail
