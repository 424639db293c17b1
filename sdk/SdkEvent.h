#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace sdk {

// Multicast event of the client interfaces. Invoke calls the listeners present when it starts, in the
// order they were added; one removed during the dispatch is skipped, one added during it waits.
template <class... A>
class Event {
 public:
  using ListenerId = std::uint64_t;  // 0 is never a valid id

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
    return nextId_;
  }
  void RemoveListener(ListenerId id) {
    for (auto& e : entries_)
      if (!e->removed && e->id == id) {
        e->removed = true;
        break;
      }
    Compact();
  }
  // Removes the most recently added listener with that key.
  void RemoveListener(const void* key) {
    if (!key) return;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (!(*it)->removed && (*it)->key == key) {
        (*it)->removed = true;
        break;
      }
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    Compact();
  }
  void Invoke(A... args) const {
    auto snapshot = entries_;
    ++depth_;
    for (auto& e : snapshot)
      if (!e->removed) e->fn(args...);
    --depth_;
    const_cast<Event*>(this)->Compact();
  }
  int listenerCount() const {
    int n = 0;
    for (auto& e : entries_) n += e->removed ? 0 : 1;
    return n;
  }

 private:
  struct Entry {
    ListenerId id = 0;
    const void* key = nullptr;
    std::function<void(A...)> fn;
    bool removed = false;
  };
  void Compact() {
    if (depth_ == 0) std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId nextId_ = 0;
  mutable int depth_ = 0;
};

using Action = std::function<void()>;

}  // namespace sdk
