/*
 * Replaces the program's global new and delete so that heap allocations can be counted per thread.
 * The new operators go through Allocate or AllocateAligned, which call Count before taking memory.
 * Count adds to the thread's running total only while at least one AllocationCount lives on that
 * thread. Each scope remembers the total at its start and reports the difference, so nested scopes
 * need no counters of their own.
 */
#include "bench/support/AllocationCount.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

thread_local int tCounting = 0;
thread_local bool tInTrace = false;
thread_local long tAllocations = 0;
std::atomic<int> gTraceLeft{0};

void Trace() {
  // The plain load keeps the usual no-trace case cheap. Two threads may both pass it with one
  // trace left; fetch_sub then returns 1 to one and 0 to the other, which leaves.
  if (tInTrace || gTraceLeft.load(std::memory_order_relaxed) <= 0 || gTraceLeft.fetch_sub(1) <= 0) return;
  // Stops recursion if an allocation made while tracing comes back through Count.
  tInTrace = true;
  void* frames[48];
  int n = ::backtrace(frames, 48);
  static const char head[] = "---- counted allocation:\n";
  (void)!::write(2, head, sizeof head - 1);
  ::backtrace_symbols_fd(frames, n, 2);
  tInTrace = false;
}

void Count() {
  if (tCounting == 0) return;
  ++tAllocations;
  Trace();
}

void* Allocate(std::size_t n) {
  Count();
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
  Count();
  const std::size_t align = static_cast<std::size_t>(a);
  // aligned_alloc wants a size that is a multiple of the alignment: 40 bytes at 32 become 71 / 32
  // * 32 = 64. Zero bytes stay 0 here and take one whole alignment unit below.
  const std::size_t size = (n + align - 1) / align * align;
  void* p = std::aligned_alloc(align, size == 0 ? align : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace Kestovar::bench {

AllocationCount::AllocationCount() : start_(tAllocations) {
  ++tCounting;
}
AllocationCount::~AllocationCount() {
  --tCounting;
}
long AllocationCount::Count() const {
  return tAllocations - start_;
}

void TraceAllocations(int n) {
  gTraceLeft = n;
}

}  // namespace Kestovar::bench

// The counting operators take their memory from malloc, so delete hands it back to free; GCC sees
// free meet a pointer from new where both are inlined, and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
  return Allocate(n);
}
void* operator new[](std::size_t n) {
  return Allocate(n);
}
// The nothrow forms count like the others and turn the bad_alloc into null.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a) {
  return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
