#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine::tween::detail {

// Arithmetic of a tweened value type; whole numbers round half to even.
template <class T>
struct TweenMath {
  static T Lerp(const T& a, const T& b, float f) { return a + (b - a) * f; }
  static T Add(const T& a, const T& b) { return a + b; }
  static T Sub(const T& a, const T& b) { return a - b; }
  static T Scale(const T& a, int k) { return a * static_cast<float>(k); }
};
// a + (b - a) x f, exact in 64 bits: the difference and the product are kept in 128 bits and
// rounded once, half to even, so values beyond 2^53 do not lose their low digits; saturates.
int64_t LerpInt64(int64_t a, int64_t b, float f);
template <>
struct TweenMath<int64_t> {
  static int64_t Lerp(int64_t a, int64_t b, float f) { return LerpInt64(a, b, f); }
  static int64_t Add(int64_t a, int64_t b) { return a + b; }
  static int64_t Sub(int64_t a, int64_t b) { return a - b; }
  static int64_t Scale(int64_t a, int k) { return a * k; }
};

// A tween of one value through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
 public:
  using Math = TweenMath<T>;
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), given_(end), end_(end),
        duration_(duration > 0 ? duration : 0) {}

  double duration() const override { return duration_; }
  void ClearFunctions() override {
    TweenCore::ClearFunctions();
    getter_ = nullptr;
    setter_ = nullptr;
  }
  // Start-up hook for typed tweens that adjust their end from the start (shortest rotations).
  std::function<void(T& start, T& end)> adjust;

 protected:
  void Startup() override {
    T current = getter_ ? getter_() : end_;
    T given = relative ? Math::Add(current, given_) : given_;
    if (from) {
      start_ = given;
      end_ = current;
    } else {
      start_ = current;
      end_ = given;
    }
    if (adjust) adjust(start_, end_);
  }
  void Apply(int loop, float fraction, float) override {
    if (!setter_) return;
    T a = start_, b = end_;
    if (loopType == LoopType::Incremental && loop > 0) {
      T step = Math::Scale(Math::Sub(end_, start_), loop);
      a = Math::Add(a, step);
      b = Math::Add(b, step);
    }
    // The ends are assigned, not computed: a + (b - a) x 1 misses b in float for many pairs.
    if (fraction == 1)
      setter_(b);
    else if (fraction == 0)
      setter_(a);
    else
      setter_(Math::Lerp(a, b, fraction));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T given_, start_{}, end_;
  float duration_;
};

}  // namespace engine::tween::detail
