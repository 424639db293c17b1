#pragma once
#include "engine/rx/Disposable.h"

namespace engine::rx {

// Owns one subscription for a C++ member: disposes it on destruction and on reassignment.
class ScopedDisposable {
 public:
  ScopedDisposable() = default;
  ScopedDisposable(Disposable d) : d_(std::move(d)) {}  // NOLINT: implicit on purpose
  ~ScopedDisposable() { d_.Dispose(); }
  ScopedDisposable(const ScopedDisposable&) = delete;
  ScopedDisposable& operator=(const ScopedDisposable&) = delete;
  ScopedDisposable(ScopedDisposable&& other) noexcept;
  ScopedDisposable& operator=(ScopedDisposable&& other);
  ScopedDisposable& operator=(Disposable d);

  void Dispose() { d_.Dispose(); }
  bool IsDisposed() const { return d_.IsDisposed(); }
  // Gives the subscription up without ending it.
  Disposable Release();

 private:
  Disposable d_;
};

}  // namespace engine::rx
