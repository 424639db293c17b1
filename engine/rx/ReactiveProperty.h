#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/SubscriberList.h"

namespace engine::rx {

// A value with change notifications. A subscriber gets the current value at once, then every
// change. Setting an equal value notifies nobody unless forced. A set made during the property's
// own delivery is stored at once and delivered after the current delivery, so every subscriber
// sees the values in the order they were set.
template <class T>
class ReactiveProperty {
 public:
  explicit ReactiveProperty(T initial = {}) : core_(std::make_shared<Core>(std::move(initial))) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;
  // The moved-from property holds a default value and no subscribers.
  ReactiveProperty(ReactiveProperty&& other)
      : core_(std::exchange(other.core_, std::make_shared<Core>(T{}))) {}
  ReactiveProperty& operator=(ReactiveProperty&& other) {
    if (this != &other) core_ = std::exchange(other.core_, std::make_shared<Core>(T{}));
    return *this;
  }

  const T& Value() const { return core_->value; }
  void Value(T value) { Core::Set(core_, std::move(value), false); }
  void ForceSet(T value) { Core::Set(core_, std::move(value), true); }

  Disposable Subscribe(std::function<void(const T&)> onNext) const {
    return AsObservable().Subscribe(std::move(onNext));
  }

  // The current value at subscription, then every change.
  Observable<T> AsObservable() const { return Stream(true); }
  // Later changes only.
  Observable<T> Changes() const { return Stream(false); }

 private:
  struct Core {
    explicit Core(T v) : value(std::move(v)) {}

    static void Set(std::shared_ptr<Core> core, T value, bool force) {
      if (!force && value == core->value) return;
      core->value = std::move(value);
      core->pending.push_back({++core->notified, core->value});
      if (!core->delivering) Drain(core);
    }

    // Local `core`: a subscriber may destroy the property while it is delivering.
    static void Drain(const std::shared_ptr<Core>& core) {
      Delivering guard(*core);
      while (core->next < core->pending.size()) {
        auto item = std::move(core->pending[core->next++]);
        core->list.ForEach([&](auto& entry) {
          if (entry.since < item.first) entry.observer.onNext(item.second);
        });
      }
      // Emptied, keeping its room: the next sets reuse it.
      core->pending.clear();
      core->next = 0;
    }

    struct Delivering {
      explicit Delivering(Core& c) : core(c), outer(!c.delivering) { c.delivering = true; }
      ~Delivering() {
        if (outer) core.delivering = false;
      }
      Core& core;
      bool outer;
    };

    T value;
    detail::SubscriberList<T> list;
    // (notification number, value), delivered from `next` on. A vector rather than a queue: a new
    // property allocates nothing for it, and a property set every frame reuses its room.
    std::vector<std::pair<std::uint64_t, T>> pending;
    std::size_t next = 0;
    std::uint64_t notified = 0;
    bool delivering = false;
  };

  Observable<T> Stream(bool withCurrent) const {
    return Observable<T>(
        [weak = std::weak_ptr<Core>(core_), withCurrent](Observer<T> observer) -> Disposable {
          auto core = weak.lock();
          if (!core) return Disposable::Empty();
          std::shared_ptr<typename detail::SubscriberList<T>::Entry> entry;
          auto handle =
              detail::SubscriberList<T>::Add(std::shared_ptr<detail::SubscriberList<T>>(core, &core->list),
                                             std::move(observer), core->notified, &entry);
          if (withCurrent) {
            const bool outer = !core->delivering;
            {
              // The first value counts as a delivery: a set inside it is queued behind it.
              typename Core::Delivering guard(*core);
              T current = core->value;
              core->list.CallOne(entry, [&](auto& e) { e.observer.onNext(current); });
            }
            if (outer && !core->pending.empty()) Core::Drain(core);
          }
          return handle;
        });
  }

  std::shared_ptr<Core> core_;
};

}  // namespace engine::rx
