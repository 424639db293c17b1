#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/Disposable.h"
#include "engine/rx/Observer.h"

namespace engine::rx::detail {

// The subscribers of one source, in subscription order. A delivery goes over the list as it stood
// when it began: subscribers added meanwhile are not called by it, subscribers disposed meanwhile
// are skipped. Removal waits until no delivery runs, so a delivery never loses its place.
//
// Each subscriber is one allocation: its entry is chained into the list (no array of entries to
// grow) and is also the body of the subscription's handle. A subscriber that throws is logged and
// disposed here, so a source needs no wrapper around the callbacks it is given. The callbacks are
// let go when the entry leaves the list or the list ends, so a handle kept after that holds no
// captured state alive.
template <class T>
class SubscriberList {
 public:
  class Entry final : public Disposable::Body {
   public:
    Entry(std::weak_ptr<SubscriberList> list, Observer<T> observer, std::uint64_t since)
        : observer_(std::move(observer)), since_(since), list_(std::move(list)) {}

    // The owner's notification count when it subscribed.
    std::uint64_t since() const { return since_; }
    bool active() const { return !IsDisposed(); }

    void Next(const T& value) {
      if (IsDisposed() || !observer_.onNext) return;
      try {
        observer_.onNext(value);
      } catch (...) {
        ReportSubscriberThrew();
        End();
      }
    }

    // Ends the subscription first, then tells the subscriber.
    void Complete() {
      if (IsDisposed()) return;
      End();
      if (!observer_.onCompleted) return;
      try {
        observer_.onCompleted();
      } catch (...) {
        ReportSubscriberThrew();
      }
    }

   protected:
    void OnDispose() override {
      if (auto list = list_.lock()) list->Forget();
    }

   private:
    friend class SubscriberList;
    void Release() {
      observer_ = {};
      list_.reset();
    }

    Observer<T> observer_;
    std::uint64_t since_ = 0;
    std::weak_ptr<SubscriberList> list_;
    std::shared_ptr<Entry> next_;
  };

  SubscriberList() = default;
  SubscriberList(const SubscriberList&) = delete;
  SubscriberList& operator=(const SubscriberList&) = delete;
  ~SubscriberList() {
    // Unlinked one by one: a long chain must not end in a deep recursion of destructors.
    auto entry = std::move(head_);
    tail_ = nullptr;
    while (entry) {
      auto next = std::move(entry->next_);
      entry->Release();
      entry = std::move(next);
    }
  }

  // `self` is the list as held by its owner, so a handle outliving the owner does nothing.
  static std::shared_ptr<Entry> Add(const std::shared_ptr<SubscriberList>& self, Observer<T> observer,
                                    std::uint64_t since = 0) {
    auto entry = std::make_shared<Entry>(std::weak_ptr<SubscriberList>(self), std::move(observer), since);
    if (self->tail_)
      self->tail_->next_ = entry;
    else
      self->head_ = entry;
    self->tail_ = entry.get();
    return entry;
  }

  // Calls `call(entry)` for every live subscriber of the list as it stands now.
  template <class F>
  void ForEach(F&& call) {
    Delivering guard(*this);
    const Entry* last = tail_;
    // A local reference keeps the subscriber alive even if it is disposed inside its own call.
    for (std::shared_ptr<Entry> entry = head_; entry;) {
      if (entry->active()) call(*entry);
      if (entry.get() == last) break;
      entry = entry->next_;
    }
  }

  // Calls one subscriber as a delivery would (used for the value given at subscription).
  template <class F>
  void CallOne(const std::shared_ptr<Entry>& entry, F&& call) {
    Delivering guard(*this);
    if (entry->active()) call(*entry);
  }

  // Every subscriber ended, none told.
  void DeactivateAll() {
    for (Entry* e = head_.get(); e; e = e->next_.get()) e->MarkDisposed();
    Forget();
  }

  bool HasActive() const {
    for (const Entry* e = head_.get(); e; e = e->next_.get())
      if (e->active()) return true;
    return false;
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
    // The ended entries are taken out of the chain first and let go after: their callbacks'
    // destructors may reach this list again, and must find it whole.
    std::shared_ptr<Entry> gone;
    std::shared_ptr<Entry>* link = &head_;
    tail_ = nullptr;
    while (*link) {
      Entry& e = **link;
      if (e.active()) {
        tail_ = &e;
        link = &e.next_;
        continue;
      }
      auto out = std::move(*link);
      *link = std::move(out->next_);
      out->next_ = std::move(gone);
      gone = std::move(out);
    }
    while (gone) {
      auto next = std::move(gone->next_);
      gone->Release();
      gone = std::move(next);
    }
  }

  std::shared_ptr<Entry> head_;
  Entry* tail_ = nullptr;
  int depth_ = 0;
  bool stale_ = false;
};

}  // namespace engine::rx::detail
