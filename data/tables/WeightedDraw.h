#pragma once
#include <cstdint>
#include <span>

namespace Kestovar {

// The weighted draw behind the gacha grades, the event rewards and the subjugation buffs: candidate i
// covers the draws c[i] < x <= c[i + 1] of the running sum c, and x is uniform in 1..total.
class WeightedDraw {
 public:
  // The position drawn among the weights, or -1 when nothing can be drawn (no candidates, total 0).
  static int Draw(std::span<const int32_t> weights);

  // The position that the draw x (1..total) lands on, or -1 when none covers it. A negative weight
  // counts as 0, so the running sum never goes back and every x has at most one candidate.
  static int Pick(std::span<const int32_t> weights, int64_t x);

  // The sum of the weights, negatives counted as 0.
  static int64_t Total(std::span<const int32_t> weights);
};

}  // namespace Kestovar
