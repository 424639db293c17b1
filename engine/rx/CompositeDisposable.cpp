#include "engine/rx/CompositeDisposable.h"

#include <algorithm>
#include <utility>

namespace engine::rx {

CompositeDisposable::~CompositeDisposable() { Dispose(); }

CompositeDisposable::CompositeDisposable(CompositeDisposable&& other) noexcept
    : items_(std::move(other.items_)), disposed_(other.disposed_) {
  other.items_.clear();
}

CompositeDisposable& CompositeDisposable::operator=(CompositeDisposable&& other) {
  if (this != &other) {
    Clear();
    items_ = std::move(other.items_);
    other.items_.clear();
    disposed_ = other.disposed_;
  }
  return *this;
}

void CompositeDisposable::Add(Disposable item) {
  if (disposed_) {
    item.Dispose();
    return;
  }
  // Room for a few at once: a record binds several fields, and growing one by one would allocate
  // at the first, second and third.
  if (items_.capacity() == 0) items_.reserve(4);
  items_.push_back(std::move(item));
}

bool CompositeDisposable::Remove(Disposable& item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  const bool found = it != items_.end();
  if (found) items_.erase(it);
  item.Dispose();
  return found;
}

void CompositeDisposable::Clear() {
  // Taken out first: disposing an item may add to or clear this group again.
  auto items = std::move(items_);
  items_.clear();
  for (auto& item : items) item.Dispose();
}

void CompositeDisposable::Dispose() {
  disposed_ = true;
  Clear();
}

}  // namespace engine::rx
