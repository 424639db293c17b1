#pragma once

// Counting the heap allocations a benchmark makes. Every benchmark program links the counting
// `operator new` of AllocationCount.cpp; an allocation is counted only on a thread that holds an
// `AllocationCount` at the time, so the loader and writer threads of the game never add to a figure.
namespace Kestovar::bench {

// Counts the allocations of the calling thread from its construction on. Scopes may nest; each
// sees every allocation made while it lives.
class AllocationCount {
 public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  // Allocations made by this thread since the construction.
  long Count() const;

 private:
  long start_;
};

// Prints the call stack of each of the next `n` counted allocations to standard error (the
// program is linked with -rdynamic so that the stacks carry names).
void TraceAllocations(int n);

}  // namespace Kestovar::bench
