#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Source.h"
#include "engine/rx/SubscriberList.h"

namespace engine::rx {

// A value with change notifications. A subscriber gets the current value at once, then every
// change. Setting an equal value notifies nobody unless forced. A set made during the property's
// own delivery is stored at once and delivered after the current delivery, so every subscriber
// sees the values in the order they were set.
//
// The value is held inline; the shared state with the subscriber list is made by the first stream
// or subscription. A record with many fields that nobody watches thus allocates nothing for them,
// and a watched one allocates its state once and one entry per subscriber. The state reads the
// value where the property holds it; a property destroyed while its state lives on (inside its own
// delivery) hands its last value over to the state.
template <class T>
class ReactiveProperty {
 public:
  explicit ReactiveProperty(T initial = {}) : value_(std::move(initial)) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;
  // The moved-from property holds a default value and no subscribers.
  ReactiveProperty(ReactiveProperty&& other)
      : value_(std::exchange(other.value_, T{})), core_(std::exchange(other.core_, nullptr)) {
    if (core_) core_->value = &value_;
  }
  ReactiveProperty& operator=(ReactiveProperty&& other) {
    if (this != &other) {
      Release();
      value_ = std::exchange(other.value_, T{});
      core_ = std::exchange(other.core_, nullptr);
      if (core_) core_->value = &value_;
    }
    return *this;
  }
  ~ReactiveProperty() { Release(); }

  const T& Value() const { return value_; }
  void Value(T value) { Set(std::move(value), false); }
  void ForceSet(T value) { Set(std::move(value), true); }

  Disposable Subscribe(std::function<void(const T&)> onNext) const {
    return AsObservable().Subscribe(std::move(onNext));
  }

  // The current value at subscription, then every change.
  Observable<T> AsObservable() const { return Stream(true); }
  // Later changes only.
  Observable<T> Changes() const { return Stream(false); }

 private:
  struct Core final : detail::Source<T> {
    explicit Core(T* v) : value(v) {}

    static void Set(std::shared_ptr<Core> core, T value, bool force) {
      if (!force && value == *core->value) return;
      *core->value = std::move(value);
      core->pending.push_back({++core->notified, *core->value});
      if (!core->delivering) Drain(core);
    }

    // Local `core`: a subscriber may destroy the property while it is delivering.
    static void Drain(const std::shared_ptr<Core>& core) {
      Delivering guard(*core);
      while (core->next < core->pending.size()) {
        auto item = std::move(core->pending[core->next++]);
        core->list.ForEach([&](auto& entry) {
          if (entry.since() < item.first) entry.Next(item.second);
        });
      }
      // Emptied, keeping its room: the next sets reuse it.
      core->pending.clear();
      core->next = 0;
    }

    Disposable AddDirect(const std::shared_ptr<detail::Source<T>>& self, std::function<void(const T&)> onNext,
                         std::function<void()> onCompleted, bool withCurrent) override {
      // The owner holds this state (Stream made the handle from it), so it stays alive meanwhile.
      auto entry =
          detail::SubscriberList<T>::Add(std::shared_ptr<detail::SubscriberList<T>>(self, &list),
                                         Observer<T>{std::move(onNext), std::move(onCompleted)}, notified);
      if (withCurrent) {
        const bool outer = !delivering;
        {
          // The first value counts as a delivery: a set inside it is queued behind it.
          Delivering guard(*this);
          T current = *value;
          list.CallOne(entry, [&](auto& e) { e.Next(current); });
        }
        if (outer && !pending.empty()) Drain(std::shared_ptr<Core>(self, this));
      }
      return Disposable::Of(std::move(entry));
    }

    struct Delivering {
      explicit Delivering(Core& c) : core(c), outer(!c.delivering) { c.delivering = true; }
      ~Delivering() {
        if (outer) core.delivering = false;
      }
      Core& core;
      bool outer;
    };

    // The property's value, or `kept` once the property is gone.
    T* value;
    std::optional<T> kept;
    detail::SubscriberList<T> list;
    // (notification number, value), delivered from `next` on. A vector rather than a queue: a new
    // property allocates nothing for it, and a property set every frame reuses its room.
    std::vector<std::pair<std::uint64_t, T>> pending;
    std::size_t next = 0;
    std::uint64_t notified = 0;
    bool delivering = false;
  };

  void Set(T value, bool force) {
    if (core_) {
      Core::Set(core_, std::move(value), force);
      return;
    }
    // Nobody observes it yet: storing is all a set does.
    if (!force && value == value_) return;
    value_ = std::move(value);
  }

  // The state outlives the property only inside a delivery; it keeps the last value for that.
  void Release() {
    if (!core_) return;
    core_->kept.emplace(std::move(value_));
    core_->value = &*core_->kept;
    core_.reset();
  }

  Observable<T> Stream(bool withCurrent) const {
    // Made on the first need. The state writes the value only for Set, which is not const.
    if (!core_) core_ = std::make_shared<Core>(const_cast<T*>(&value_));
    return Observable<T>(std::weak_ptr<detail::Source<T>>(core_), withCurrent);
  }

  T value_;
  mutable std::shared_ptr<Core> core_;
};

}  // namespace engine::rx
