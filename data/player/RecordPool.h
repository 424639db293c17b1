#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace Kestovar {

// Shared records made in a batch whose size is known up front (one kind of record of a save being
// read): one block holds them all, each record with its reference counts, instead of one
// allocation each. A record is a plain shared_ptr to its holders; the block is given back when
// the last record made from it is gone, whoever holds it. Records past the announced count, or
// larger than the block's slots, get an allocation of their own, so a wrong count costs only time.
template <class T>
class RecordPool {
 public:
  explicit RecordPool(std::size_t count) : arena_(std::make_shared<Arena>(count)) {}

  template <class... Args>
  std::shared_ptr<T> Make(Args&&... args) {
    return std::allocate_shared<T>(Allocator<T>(arena_), std::forward<Args>(args)...);
  }

 private:
  // One block of `count` equal slots; the first request fixes the slot size (every request is for
  // the same node: the record with its counts).
  class Arena {
   public:
    explicit Arena(std::size_t count) : count_(count) {}
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena() { ::operator delete(block_, std::align_val_t(kAlign)); }

    void* Take(std::size_t bytes) {
      if (!block_ && count_ > 0 && bytes <= kMaxSlot) {
        slot_ = (bytes + kAlign - 1) / kAlign * kAlign;
        block_ = static_cast<std::byte*>(::operator new(slot_* count_, std::align_val_t(kAlign)));
      }
      if (block_ && bytes <= slot_ && used_ < count_) return block_ + slot_ * used_++;
      return ::operator new(bytes, std::align_val_t(kAlign));
    }

    void Give(void* p) {
      auto* b = static_cast<std::byte*>(p);
      // A slot is never reused: the block goes back whole when its last record does.
      if (block_ && b >= block_ && b < block_ + slot_ * count_) return;
      ::operator delete(p, std::align_val_t(kAlign));
    }

   private:
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kMaxSlot = 4096;
    std::size_t count_ = 0;
    std::size_t slot_ = 0;
    std::size_t used_ = 0;
    std::byte* block_ = nullptr;
  };

  template <class U>
  struct Allocator {
    using value_type = U;
    template <class V>
    struct rebind {
      using other = Allocator<V>;
    };
    explicit Allocator(std::shared_ptr<Arena> a) : arena(std::move(a)) {}
    template <class V>
    Allocator(const Allocator<V>& other) : arena(other.arena) {}  // NOLINT: rebinding
    U* allocate(std::size_t n) {
      static_assert(alignof(U) <= alignof(std::max_align_t), "over-aligned records are not pooled");
      return static_cast<U*>(arena->Take(n * sizeof(U)));
    }
    void deallocate(U* p, std::size_t) { arena->Give(p); }
    template <class V>
    bool operator==(const Allocator<V>& other) const {
      return arena == other.arena;
    }
    std::shared_ptr<Arena> arena;
  };

  std::shared_ptr<Arena> arena_;
};

}  // namespace Kestovar
