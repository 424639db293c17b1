#pragma once

namespace engine::tween {

enum class Ease {
  Unset, Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce
};

enum class LoopType { Restart, Yoyo, Incremental };
enum class RotateMode { Fast, FastBeyond360 };

// Used wherever a tween names no ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction of t, with t clamped to [0, 1]. Unset means the default ease.
// Elastic and back curves leave [0, 1] between the ends.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
