#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/rx/Observer.h"

namespace engine::rx::detail {

// The subscribers of one source, in subscription order. A delivery goes over the list as it stood
// when it began: subscribers added meanwhile are not called by it, subscribers disposed meanwhile
// are skipped. Removal waits until no delivery runs, so the indices stay put.
template <class T>
class SubscriberList {
 public:
  struct Entry {
    Observer<T> observer;
    std::uint64_t since = 0;  // the owner's notification count when it subscribed
    bool active = true;
  };

  // `self` is the list as held by its owner, so a handle outliving the owner does nothing.
  static Disposable Add(const std::shared_ptr<SubscriberList>& self, Observer<T> observer,
                        std::uint64_t since = 0, std::shared_ptr<Entry>* added = nullptr) {
    auto entry = std::make_shared<Entry>();
    entry->observer = std::move(observer);
    entry->since = since;
    self->entries_.push_back(entry);
    if (added) *added = entry;
    return Disposable::Create(
        [list = std::weak_ptr<SubscriberList>(self), weak = std::weak_ptr<Entry>(entry)] {
          auto e = weak.lock();
          if (!e) return;
          e->active = false;
          if (auto l = list.lock()) l->Forget();
        });
  }

  // Calls `call(entry)` for every live subscriber of the list as it stands now.
  template <class F>
  void ForEach(F&& call) {
    Delivering guard(*this);
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // A local reference keeps the subscriber alive even if it is disposed inside its own call.
      auto entry = entries_[i];
      if (entry->active) call(*entry);
    }
  }

  // Calls one subscriber as a delivery would (used for the value given at subscription).
  template <class F>
  void CallOne(const std::shared_ptr<Entry>& entry, F&& call) {
    Delivering guard(*this);
    if (entry->active) call(*entry);
  }

  void DeactivateAll() {
    for (auto& e : entries_) e->active = false;
    Forget();
  }

  bool HasActive() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->active; });
  }

 private:
  struct Delivering {
    explicit Delivering(SubscriberList& l) : list(l) { ++list.depth_; }
    ~Delivering() {
      if (--list.depth_ == 0 && list.stale_) list.Compact();
    }
    SubscriberList& list;
  };

  void Forget() {
    if (depth_ > 0)
      stale_ = true;
    else
      Compact();
  }
  void Compact() {
    stale_ = false;
    std::erase_if(entries_, [](const auto& e) { return !e->active; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  int depth_ = 0;
  bool stale_ = false;
};

}  // namespace engine::rx::detail
