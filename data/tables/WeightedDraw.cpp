/*
 * Picks a candidate by laying the weights end to end, drawing a whole number within their sum and
 * finding the slice it falls in.
 */
#include "data/tables/WeightedDraw.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Debug.h"
#include "engine/system/Random.h"

namespace Kestovar {

int64_t WeightedDraw::Total(std::span<const int32_t> weights) {
  int64_t total = 0;
  for (int32_t w : weights) total += std::max<int32_t>(w, 0);
  return total;
}

int WeightedDraw::Pick(std::span<const int32_t> weights, int64_t x) {
  int64_t upper = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    const int64_t lower = upper;
    upper += std::max<int32_t>(weights[i], 0);
    // With weights {3, 0, 5}, x = 3 gives position 0 and x = 4 gives 2; the zero weight spans 3 <
    // x <= 3, which no draw meets.
    if (lower < x && x <= upper) return int(i);
  }
  return -1;
}

int WeightedDraw::Draw(std::span<const int32_t> weights) {
  if (weights.empty()) return -1;
  int64_t total = Total(weights);
  if (total <= 0) return -1;
  // The engine's range is an int with an exclusive top; weights summing past it are a data error.
  constexpr int64_t kMaxTotal = std::numeric_limits<int>::max() - 1;
  if (total > kMaxTotal) {
    engine::Debug::LogWarning("WeightedDraw: weights sum to " + std::to_string(total) +
                              ", beyond the draw range; the range is cut to " + std::to_string(kMaxTotal));
    // One below the int maximum, so that the + 1 of the exclusive top cannot overflow.
    total = kMaxTotal;
  }
  const int x = engine::Random::Range(1, int(total) + 1);
  return Pick(weights, x);
}

}  // namespace Kestovar
