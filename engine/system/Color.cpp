/*
 * Converts colours between floats and bytes, blends them channel by channel, alpha included, and
 * defines the named constants.
 */
#include "engine/system/Color.h"

#include <cmath>

namespace engine {

namespace {
std::uint8_t ToByte(float v) {
  // In single precision, as the colour itself is; nearbyint rounds half to even.
  float x = std::nearbyint(v * 255.0f);
  // Clamping precedes the cast because casting an out-of-range float to an integer is undefined. A
  // channel of 0.5 gives 127.5, which rounds to 128.
  if (!(x >= 0)) return 0;  // also NaN
  if (x > 255) return 255;
  return static_cast<std::uint8_t>(x);
}
}  // namespace

const Color Color::white{1, 1, 1, 1};
const Color Color::black{0, 0, 0, 1};
const Color Color::red{1, 0, 0, 1};
const Color Color::green{0, 1, 0, 1};
const Color Color::blue{0, 0, 1, 1};
// In bytes this is 255, 235, 4.
const Color Color::yellow{1, 0.921568632f, 0.0156862754f, 1};
const Color Color::cyan{0, 1, 1, 1};
const Color Color::magenta{1, 0, 1, 1};
const Color Color::gray{0.5f, 0.5f, 0.5f, 1};
const Color Color::grey{0.5f, 0.5f, 0.5f, 1};
const Color Color::clear{0, 0, 0, 0};

Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color::operator Color32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

// A t outside 0..1 extrapolates, so channels may leave that range.
Color Color::LerpUnclamped(Color x, Color y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
// A NaN t fails both tests and reaches the blend unchanged.
Color Color::Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, t < 0 ? 0 : (t > 1 ? 1 : t)); }

}  // namespace engine
