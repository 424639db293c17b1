#pragma once
#include <functional>
#include <memory>
#include <utility>

#include <tsl/ordered_map.h>

#include "engine/platform/Debug.h"
#include "engine/rx/ContainerCore.h"
#include "engine/rx/Observable.h"
#include "engine/rx/SubjectCore.h"
#include "engine/rx/Unit.h"

namespace engine::rx {

template <class K, class V>
struct DictionaryAddEvent {
  K key;
  V value;
};
template <class K, class V>
struct DictionaryRemoveEvent {
  K key;
  V value;
};
template <class K, class V>
struct DictionaryReplaceEvent {
  K key;
  V oldValue;
  V newValue;
};

// A dictionary that reports its changes and iterates in insertion order: removing a key keeps
// the order of the others, and a key added again goes to the end. Save files are written in
// this order, so it must never depend on hashing.
template <class K, class V, class H = std::hash<K>>
class ReactiveDictionary {
 public:
  using Map = tsl::ordered_map<K, V, H>;

  ReactiveDictionary() : core_(std::make_shared<Core>()) {}
  ReactiveDictionary(const ReactiveDictionary&) = delete;
  ReactiveDictionary& operator=(const ReactiveDictionary&) = delete;
  ReactiveDictionary(ReactiveDictionary&& other)
      : core_(std::exchange(other.core_, std::make_shared<Core>())) {}
  ReactiveDictionary& operator=(ReactiveDictionary&& other) {
    if (this != &other) core_ = std::exchange(other.core_, std::make_shared<Core>());
    return *this;
  }

  int Count() const { return static_cast<int>(core_->items.size()); }
  bool ContainsKey(const K& key) const { return core_->items.find(key) != core_->items.end(); }
  bool TryGetValue(const K& key, V& value) const {
    auto it = core_->items.find(key);
    if (it == core_->items.end()) return false;
    value = it->second;
    return true;
  }
  auto begin() const { return core_->items.cbegin(); }
  auto end() const { return core_->items.cend(); }

  // Room for `count` keys in all, so that filling it does not grow it step by step; reports nothing.
  void Reserve(int count) {
    if (count > 0) core_->items.reserve(static_cast<std::size_t>(count));
  }

  // A key already present changes nothing: false and a warning.
  bool Add(const K& key, V value) {
    auto core = core_;
    if (core->items.find(key) != core->items.end()) {
      Debug::LogWarning("ReactiveDictionary: Add of a key already present is ignored");
      return false;
    }
    core->items.insert({key, value});
    core->added.OnNext(DictionaryAddEvent<K, V>{key, std::move(value)});
    core->count.OnNext(static_cast<int>(core->items.size()));
    return true;
  }

  // Replaces (reported even when equal) or adds.
  void Set(const K& key, V value) {
    auto core = core_;
    auto it = core->items.find(key);
    if (it == core->items.end()) {
      Add(key, std::move(value));
      return;
    }
    DictionaryReplaceEvent<K, V> e{key, std::move(it.value()), value};
    it.value() = std::move(value);
    core->replaced.OnNext(e);
  }

  bool Remove(const K& key) {
    auto core = core_;
    auto it = core->items.find(key);
    if (it == core->items.end()) return false;
    DictionaryRemoveEvent<K, V> e{key, std::move(it.value())};
    core->items.erase(it);  // keeps the order of the others
    core->removed.OnNext(e);
    core->count.OnNext(static_cast<int>(core->items.size()));
    return true;
  }

  void Clear() {
    auto core = core_;
    detail::ClearContainer(*core);
  }

  Observable<DictionaryAddEvent<K, V>> Added() const { return Events(core_, core_->added); }
  Observable<DictionaryRemoveEvent<K, V>> Removed() const { return Events(core_, core_->removed); }
  Observable<DictionaryReplaceEvent<K, V>> Replaced() const { return Events(core_, core_->replaced); }
  Observable<Unit> Cleared() const { return Events(core_, core_->cleared); }
  Observable<int> CountChanged(bool notifyCurrentCount = false) const {
    return detail::CountStream(core_, notifyCurrentCount);
  }

 private:
  struct Core {
    Map items;
    // Inline: the container's events cost no allocation of their own.
    detail::SubjectCore<DictionaryAddEvent<K, V>> added;
    detail::SubjectCore<DictionaryRemoveEvent<K, V>> removed;
    detail::SubjectCore<DictionaryReplaceEvent<K, V>> replaced;
    detail::SubjectCore<Unit> cleared;
    detail::SubjectCore<int> count;
  };

  template <class E>
  static Observable<E> Events(const std::shared_ptr<Core>& core, detail::SubjectCore<E>& events) {
    return detail::SubjectCore<E>::Stream(core, events);
  }

  std::shared_ptr<Core> core_;
};

}  // namespace engine::rx
