#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using Action = std::function<void()>;
using ListenerId = std::uint64_t;  // 0 is never a valid id

// Multicast event. Invoke calls the listeners present when it starts, in the order they were
// added; a listener removed during the dispatch and not yet called is skipped, one added during
// it is not called by it.
template <class... A>
class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  ListenerId AddListener(std::function<void(A...)> fn) { return AddListener(nullptr, std::move(fn)); }
  ListenerId AddListener(const void* key, std::function<void(A...)> fn) {
    if (!fn) return 0;
    auto e = std::make_shared<Entry>();
    e->id = ++nextId_;
    e->key = key;
    e->fn = std::move(fn);
    entries_.push_back(std::move(e));
    return entries_.back()->id;
  }
  void RemoveListener(ListenerId id) {
    for (auto& e : entries_)
      if (e && !e->removed && e->id == id) {
        Remove(e);
        break;
      }
    Compact();
  }
  // Removes the most recently added listener with that key.
  void RemoveListener(const void* key) {
    if (!key) return;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (*it && !(*it)->removed && (*it)->key == key) {
        Remove(*it);
        break;
      }
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_)
      if (e) Remove(e);
    Compact();
  }
  void Invoke(A... args) const {
    std::size_t n = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
      std::shared_ptr<Entry> e = entries_[i];
      if (!e || e->removed) continue;
      e->fn(args...);
    }
    --depth_;
    const_cast<Event*>(this)->Compact();
  }
  int listenerCount() const {
    int n = 0;
    for (auto& e : entries_)
      if (e && !e->removed) ++n;
    return n;
  }

 private:
  struct Entry {
    ListenerId id = 0;
    const void* key = nullptr;
    std::function<void(A...)> fn;
    bool removed = false;
  };
  void Remove(std::shared_ptr<Entry>& e) {
    e->removed = true;
    if (depth_ == 0) e.reset();
  }
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e || e->removed; });
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId nextId_ = 0;
  mutable int depth_ = 0;
};

}  // namespace engine
