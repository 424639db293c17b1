#pragma once
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCount.h"

namespace Kestovar::bench {

// The measured frames of a benchmark: `frame` runs once an iteration, and the heap allocations of all
// of them are reported as "allocations_per_frame".
template <class Frame>
void MeasureFrames(benchmark::State& state, Frame frame) {
  long frames = 0;
  AllocationCount counting;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(counting.Count()) / static_cast<double>(frames ? frames : 1);
}

}  // namespace Kestovar::bench
