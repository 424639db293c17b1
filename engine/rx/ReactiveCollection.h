/*
 * An observable list whose elements and event subjects live together in one shared core. Each
 * change first updates the vector, then sends its own event, and then the new count if elements
 * were added or removed. Subscribers therefore see the list already changed, and may change it
 * again from inside a callback. An index out of range is logged and the change is dropped without
 * an event.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/rx/ContainerCore.h"
#include "engine/rx/Observable.h"
#include "engine/rx/SubjectCore.h"
#include "engine/rx/Unit.h"

namespace engine::rx {

template <class T>
struct CollectionAddEvent {
  int index;
  T value;
};
template <class T>
struct CollectionRemoveEvent {
  // The position held before the removal; later elements have already moved down by one when this
  // is delivered.
  int index;
  T value;
};
template <class T>
struct CollectionReplaceEvent {
  int index;
  T oldValue;
  T newValue;
};

// A list that reports its changes. Nothing is delivered at subscription (except the count when
// asked for); changing the fields of a shared element reports nothing.
template <class T>
class ReactiveCollection {
 public:
  ReactiveCollection() : core_(std::make_shared<Core>()) {}
  explicit ReactiveCollection(std::vector<T> items) : core_(std::make_shared<Core>()) {
    core_->items = std::move(items);
  }
  ReactiveCollection(const ReactiveCollection&) = delete;
  ReactiveCollection& operator=(const ReactiveCollection&) = delete;
  // The subjects move with the elements, so existing subscribers now follow the new collection.
  // The source gets a fresh empty core, since every method dereferences core_ without a null
  // check.
  ReactiveCollection(ReactiveCollection&& other)
      : core_(std::exchange(other.core_, std::make_shared<Core>())) {}
  ReactiveCollection& operator=(ReactiveCollection&& other) {
    // The former core is let go without a Cleared event, and its subscribers do not carry over to
    // the new one.
    if (this != &other) core_ = std::exchange(other.core_, std::make_shared<Core>());
    return *this;
  }

  int Count() const { return static_cast<int>(core_->items.size()); }
  const T& operator[](int index) const {
    if (!InRange(index, Count())) {
      Debug::LogError("ReactiveCollection: index " + std::to_string(index) + " out of range (count " +
                      std::to_string(Count()) + ")");
      // One default value per element type, so the returned reference stays valid; T must be
      // default constructible.
      static const T fallback{};
      return fallback;
    }
    return core_->items[static_cast<std::size_t>(index)];
  }
  // These are plain vector iterators: a callback or loop body that inserts or removes elements can
  // invalidate them.
  auto begin() const { return core_->items.cbegin(); }
  auto end() const { return core_->items.cend(); }
  int IndexOf(const T& value) const {
    auto it = std::find(core_->items.begin(), core_->items.end(), value);
    return it == core_->items.end() ? -1 : static_cast<int>(it - core_->items.begin());
  }

  void Add(T value) { Insert(Count(), std::move(value)); }
  // Room for `count` elements in all, so that filling it does not grow it step by step; reports
  // nothing.
  void Reserve(int count) {
    if (count > 0) core_->items.reserve(static_cast<std::size_t>(count));
  }

  void Insert(int index, T value) {
    // Keeps the core alive until the last event is sent, even if a subscriber destroys or
    // reassigns this collection.
    auto core = core_;
    // One past the end is allowed, which is how Add appends: with 3 elements, index 3 is accepted
    // and 4 is refused.
    if (!InRange(index, Count() + 1)) return Warn("Insert", index);
    // Copied here because the event below takes the original by move.
    core->items.insert(core->items.begin() + index, value);
    core->added.OnNext(CollectionAddEvent<T>{index, std::move(value)});
    // Read after the added event, so it includes changes made by its subscribers. If one of them
    // adds a second element to a list that was empty, the nested call reports 2 and this one
    // reports 2 again.
    core->count.OnNext(static_cast<int>(core->items.size()));
  }

  // Removes the first equal element.
  bool Remove(const T& value) {
    const int index = IndexOf(value);
    if (index < 0) return false;
    // Only the index is used from here on, so the argument may refer to an element of this very
    // list.
    RemoveAt(index);
    return true;
  }

  void RemoveAt(int index) {
    auto core = core_;
    if (!InRange(index, Count())) return Warn("RemoveAt", index);
    // The value is taken out before the erase so that the event can still carry it: removing index
    // 1 of [a, b, c] reports 1 and b, then the count 2.
    CollectionRemoveEvent<T> e{index, std::move(core->items[static_cast<std::size_t>(index)])};
    core->items.erase(core->items.begin() + index);
    core->removed.OnNext(e);
    core->count.OnNext(static_cast<int>(core->items.size()));
  }

  // Reported even when the new value equals the old one.
  void Set(int index, T value) {
    auto core = core_;
    if (!InRange(index, Count())) return Warn("Set", index);
    auto& slot = core->items[static_cast<std::size_t>(index)];
    // The old value must leave the slot before the new one is moved in. The slot reference is not
    // used after the event, because a subscriber may make the vector reallocate.
    CollectionReplaceEvent<T> e{index, std::move(slot), value};
    slot = std::move(value);
    core->replaced.OnNext(e);
  }

  // One reset event, no removal per element.
  void Clear() {
    auto core = core_;
    detail::ClearContainer(*core);
  }

  Observable<CollectionAddEvent<T>> Added() const { return Events(core_, core_->added); }
  Observable<CollectionRemoveEvent<T>> Removed() const { return Events(core_, core_->removed); }
  Observable<CollectionReplaceEvent<T>> Replaced() const { return Events(core_, core_->replaced); }
  Observable<Unit> Cleared() const { return Events(core_, core_->cleared); }
  Observable<int> CountChanged(bool notifyCurrentCount = false) const {
    return detail::CountStream(core_, notifyCurrentCount);
  }

 private:
  struct Core {
    std::vector<T> items;
    // Inline: the container's events cost no allocation of their own.
    detail::SubjectCore<CollectionAddEvent<T>> added;
    detail::SubjectCore<CollectionRemoveEvent<T>> removed;
    detail::SubjectCore<CollectionReplaceEvent<T>> replaced;
    detail::SubjectCore<Unit> cleared;
    detail::SubjectCore<int> count;
  };
  static bool InRange(int index, int size) { return index >= 0 && index < size; }
  void Warn(const char* what, int index) const {
    Debug::LogWarning(std::string("ReactiveCollection: ") + what + " at index " + std::to_string(index) +
                      " out of range (count " + std::to_string(Count()) + "), ignored");
  }

  template <class E>
  static Observable<E> Events(const std::shared_ptr<Core>& core, detail::SubjectCore<E>& events) {
    return detail::SubjectCore<E>::Stream(core, events);
  }

  std::shared_ptr<Core> core_;
};

}  // namespace engine::rx
