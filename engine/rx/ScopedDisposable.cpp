/*
 * Moves a subscription between holders, leaving the source empty.
 */
#include "engine/rx/ScopedDisposable.h"

#include <utility>

namespace engine::rx {

ScopedDisposable::ScopedDisposable(ScopedDisposable&& other) noexcept : d_(other.Release()) {}

ScopedDisposable& ScopedDisposable::operator=(ScopedDisposable&& other) {
  if (this != &other) *this = other.Release();
  return *this;
}

ScopedDisposable& ScopedDisposable::operator=(Disposable d) {
  // The new handle is stored before the old one is disposed, so code run by that disposal finds
  // the new one.
  auto old = std::exchange(d_, std::move(d));
  old.Dispose();
  return *this;
}

Disposable ScopedDisposable::Release() { return std::exchange(d_, Disposable::Empty()); }

}  // namespace engine::rx
