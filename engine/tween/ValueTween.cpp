#include "engine/tween/ValueTween.h"

#include <cmath>
#include <limits>

namespace engine::tween::detail {

int64_t LerpInt64(int64_t a, int64_t b, float f) {
  if (f == 0 || !std::isfinite(f)) return a;
  if (f == 1) return b;
  __extension__ using Wide = __int128;
  // f = m x 2^(e - 24) with m a whole number of at most 24 bits: the product is exact.
  int e = 0;
  const float m = std::frexp(f, &e);
  const Wide mant = static_cast<Wide>(std::ldexp(m, 24));
  const Wide product = (static_cast<Wide>(b) - static_cast<Wide>(a)) * mant;
  const int shift = 24 - e;
  Wide step;
  if (shift <= 0) {
    step = shift < -30 ? (product < 0 ? -1 : 1) * (static_cast<Wide>(1) << 100) : product << -shift;
  } else if (shift > 120) {
    step = 0;  // below half of one
  } else {
    // Floor division by 2^shift, then round half to even on the remainder.
    const Wide unit = static_cast<Wide>(1) << shift;
    Wide q = product >> shift;  // arithmetic shift: floor
    const Wide r = product - q * unit;
    const Wide half = unit >> 1;
    if (r > half || (r == half && (q & 1) != 0)) ++q;
    step = q;
  }
  const Wide v = static_cast<Wide>(a) + step;
  constexpr int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
  if (v < lo) return lo;
  if (v > hi) return hi;
  return static_cast<int64_t>(v);
}

}  // namespace engine::tween::detail
