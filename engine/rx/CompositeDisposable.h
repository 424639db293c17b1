#pragma once
#include <vector>

#include "engine/rx/Disposable.h"

namespace engine::rx {

// A group of subscriptions ended together. Destroying the group disposes what it still holds, so
// a member group never leaves callbacks running into a destroyed owner.
class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  ~CompositeDisposable();
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  CompositeDisposable(CompositeDisposable&& other) noexcept;
  CompositeDisposable& operator=(CompositeDisposable&& other);

  // Adding to a disposed group disposes the item at once.
  void Add(Disposable item);
  // Disposes the item; true when the group held it.
  bool Remove(Disposable& item);
  // Disposes everything; the group stays usable.
  void Clear();
  // Disposes everything and refuses later items.
  void Dispose();
  bool IsDisposed() const { return disposed_; }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<Disposable> items_;
  bool disposed_ = false;
};

}  // namespace engine::rx
