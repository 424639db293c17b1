/*
 * Builds ready-made tweens that drive one property of a transform, renderer, camera or UI
 * component. Most go through Prop, which wraps a getter and setter pair in a ValueTween and makes
 * the object the tween's target. A getter runs only in the tween's Startup, so the start value is
 * what the property holds then, not when the shortcut was called. The setters write to the live
 * object at each step, so two tweens on the same property overwrite each other. Rotate and
 * ShakePosition also install the adjust hook, which Startup calls last, once start and end are
 * known.
 */
#include "engine/tween/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Random.h"
#include "engine/system/Strings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::tween {

namespace {

// A tween of one property of a target, through getter and setter members that see the live object.
template <class T, class Target, class Get, class Set>
Tween Prop(Target& target, T end, float duration, Get get, Set set) {
  // The lambdas hold a Ref and not the reference itself, because the tween can outlive the object.
  // With the object gone the getter gives T{} and the setter writes nothing.
  Ref<Target> ref(target);
  Tween t = To<T>([ref, get]() -> T { return ref ? get(*ref.get()) : T{}; },
                  [ref, set](T v) {
                    if (Target* p = ref.get()) set(*p, v);
                  },
                  end, duration);
  // Makes the tween findable by its object; the getter and setter alone tell the tween core
  // nothing about whom they serve.
  t.SetTarget(Ref<Object>(target));
  return t;
}

// Brings an angle difference into (-180, 180]. fmod keeps the sign and leaves a value between -360
// and 360, so one correction is enough: 350 becomes -10, -340 becomes 20, and -180 becomes 180, so
// a half turn goes the positive way.
float WrapDelta(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Both branches tween the three Euler angles as a plain Vector3, each axis on its own; they differ
// only in the space they read and write.
Tween Rotate(Transform& tr, Vector3 euler, float duration, RotateMode mode, bool local) {
  Tween t = local ? Prop<Vector3>(tr, euler, duration, [](Transform& x) { return x.localEulerAngles(); },
                                  [](Transform& x, Vector3 v) { x.localEulerAngles(v); })
                  : Prop<Vector3>(tr, euler, duration, [](Transform& x) { return x.eulerAngles(); },
                                  [](Transform& x, Vector3 v) { x.eulerAngles(v); });
  if (mode == RotateMode::Fast) {
    // The cast needs the core to be a ValueTween of the same type Prop was given, here Vector3;
    // change one and the other must follow. The shortest way can only be found in this hook,
    // because the start angles are unknown until Startup.
    static_cast<detail::ValueTween<Vector3>*>(t.core())->adjust = [](Vector3& start, Vector3& end) {
      // The end is moved, not the start, so the first step causes no jump. From 350 to 10 the
      // difference -340 wraps to 20 and the end becomes 370, a turn of 20 degrees forward instead
      // of 340 back.
      end = Vector3(start.x + WrapDelta(end.x - start.x), start.y + WrapDelta(end.y - start.y),
                    start.z + WrapDelta(end.z - start.z));
    };
  }
  return t;
}

}  // namespace

Tween MoveTo(Transform& tr, Vector3 end, float d) {
  return Prop<Vector3>(tr, end, d, [](Transform& x) { return x.position(); },
                       [](Transform& x, Vector3 v) { x.position(v); });
}
// Reads the whole position at each step and replaces x alone, so tweens of x and y can run on one
// transform together and changes made to the other axes meanwhile are kept.
Tween MoveXTo(Transform& tr, float end, float d) {
  return Prop<float>(tr, end, d, [](Transform& x) { return x.position().x; }, [](Transform& x, float v) {
    Vector3 p = x.position();
    p.x = v;
    x.position(p);
  });
}
Tween MoveYTo(Transform& tr, float end, float d) {
  return Prop<float>(tr, end, d, [](Transform& x) { return x.position().y; }, [](Transform& x, float v) {
    Vector3 p = x.position();
    p.y = v;
    x.position(p);
  });
}
// Goes through localPosition, so the end is given relative to the parent.
Tween LocalMoveTo(Transform& tr, Vector3 end, float d) {
  return Prop<Vector3>(tr, end, d, [](Transform& x) { return x.localPosition(); },
                       [](Transform& x, Vector3 v) { x.localPosition(v); });
}
// Like MoveXTo, keeps the current y and z at each step, but in local space.
Tween LocalMoveXTo(Transform& tr, float end, float d) {
  return Prop<float>(tr, end, d, [](Transform& x) { return x.localPosition().x; }, [](Transform& x, float v) {
    Vector3 p = x.localPosition();
    p.x = v;
    x.localPosition(p);
  });
}
Tween LocalMoveYTo(Transform& tr, float end, float d) {
  return Prop<float>(tr, end, d, [](Transform& x) { return x.localPosition().y; }, [](Transform& x, float v) {
    Vector3 p = x.localPosition();
    p.y = v;
    x.localPosition(p);
  });
}
Tween ScaleTo(Transform& tr, Vector3 end, float d) {
  return Prop<Vector3>(tr, end, d, [](Transform& x) { return x.localScale(); },
                       [](Transform& x, Vector3 v) { x.localScale(v); });
}
// Uniform scale: the same end for all three axes. The start may still be uneven, since each axis
// runs from its own current value.
Tween ScaleTo(Transform& tr, float end, float d) { return ScaleTo(tr, Vector3(end, end, end), d); }
Tween RotateTo(Transform& tr, Vector3 euler, float d, RotateMode mode) {
  return Rotate(tr, euler, d, mode, false);
}
Tween LocalRotateTo(Transform& tr, Vector3 euler, float d, RotateMode mode) {
  return Rotate(tr, euler, d, mode, true);
}

using ui::RectTransform;
Tween AnchorPosTo(RectTransform& rt, Vector2 end, float d) {
  return Prop<Vector2>(rt, end, d, [](RectTransform& x) { return x.anchoredPosition(); },
                       [](RectTransform& x, Vector2 v) { x.anchoredPosition(v); });
}
// Rebuilds the vector with the y of this moment, so it can run beside AnchorPosYTo.
Tween AnchorPosXTo(RectTransform& rt, float end, float d) {
  return Prop<float>(
      rt, end, d, [](RectTransform& x) { return x.anchoredPosition().x; },
      [](RectTransform& x, float v) { x.anchoredPosition(Vector2(v, x.anchoredPosition().y)); });
}
Tween AnchorPosYTo(RectTransform& rt, float end, float d) {
  return Prop<float>(
      rt, end, d, [](RectTransform& x) { return x.anchoredPosition().y; },
      [](RectTransform& x, float v) { x.anchoredPosition(Vector2(x.anchoredPosition().x, v)); });
}
// Moves only the minimum anchor; AnchorMaxTo is its separate counterpart, and moving both takes
// two tweens.
Tween AnchorMinTo(RectTransform& rt, Vector2 end, float d) {
  return Prop<Vector2>(rt, end, d, [](RectTransform& x) { return x.anchorMin(); },
                       [](RectTransform& x, Vector2 v) { x.anchorMin(v); });
}
Tween AnchorMaxTo(RectTransform& rt, Vector2 end, float d) {
  return Prop<Vector2>(rt, end, d, [](RectTransform& x) { return x.anchorMax(); },
                       [](RectTransform& x, Vector2 v) { x.anchorMax(v); });
}
Tween SizeDeltaTo(RectTransform& rt, Vector2 end, float d) {
  return Prop<Vector2>(rt, end, d, [](RectTransform& x) { return x.sizeDelta(); },
                       [](RectTransform& x, Vector2 v) { x.sizeDelta(v); });
}

// Writes the alpha channel alone, so the red, green and blue set meanwhile by other code stay.
Tween FadeTo(SpriteRenderer& r, float alpha, float d) {
  return Prop<float>(r, alpha, d, [](SpriteRenderer& x) { return x.color.a; },
                     [](SpriteRenderer& x, float v) { x.color.a = v; });
}
// Writes all four channels, alpha included, so it competes with a FadeTo running on the same
// renderer.
Tween ColorTo(SpriteRenderer& r, Color end, float d) {
  return Prop<Color>(r, end, d, [](SpriteRenderer& x) { return x.color; },
                     [](SpriteRenderer& x, Color v) { x.color = v; });
}
Tween FadeTo(ui::CanvasGroup& g, float alpha, float d) {
  return Prop<float>(g, alpha, d, [](ui::CanvasGroup& x) { return x.alpha; },
                     [](ui::CanvasGroup& x, float v) { x.alpha = v; });
}
// The colour is reached through accessors here, so it is read, changed in its alpha and written
// back through the setter.
Tween FadeTo(ui::Graphic& g, float alpha, float d) {
  return Prop<float>(g, alpha, d, [](ui::Graphic& x) { return x.color().a; }, [](ui::Graphic& x, float v) {
    Color c = x.color();
    c.a = v;
    x.color(c);
  });
}
Tween ColorTo(ui::Graphic& g, Color end, float d) {
  return Prop<Color>(g, end, d, [](ui::Graphic& x) { return x.color(); },
                     [](ui::Graphic& x, Color v) { x.color(v); });
}
Tween ValueTo(ui::Slider& s, float end, float d) {
  return Prop<float>(
      s, end, d, [](ui::Slider& x) { return x.value(); }, [](ui::Slider& x, float v) { x.value(v); });
}
Tween FillTo(ui::Image& i, float end, float d) {
  return Prop<float>(i, end, d, [](ui::Image& x) { return x.fillAmount(); },
                     [](ui::Image& x, float v) { x.fillAmount(v); });
}
// The end is passed on as given, with no clamping here.
Tween VerticalScrollTo(ui::ScrollView& s, float end, float d) {
  return Prop<float>(s, end, d, [](ui::ScrollView& x) { return x.verticalNormalizedPosition(); },
                     [](ui::ScrollView& x, float v) { x.verticalNormalizedPosition(v); });
}
Tween HorizontalScrollTo(ui::ScrollView& s, float end, float d) {
  return Prop<float>(s, end, d, [](ui::ScrollView& x) { return x.horizontalNormalizedPosition(); },
                     [](ui::ScrollView& x, float v) { x.horizontalNormalizedPosition(v); });
}

// The getter gives a constant 0, so the text shown before has no influence and typing starts from
// nothing. With from set, Startup swaps the ends and the text is taken away instead, from 1 down
// to 0.
Tween TextTo(ui::Text& text, std::string value, float d, bool richTextEnabled) {
  // Shared, so copies of the setter refer to one string instead of each carrying the whole text.
  auto shared = std::make_shared<const std::string>(std::move(value));
  // Counted once, in code points and not bytes, so a multi-byte character counts as one step.
  const int total = richTextEnabled ? CodePointCount(ui::RichText::Strip(*shared)) : CodePointCount(*shared);
  // The tween runs a fraction from 0 to 1; the setter turns it into the characters shown.
  return Prop<float>(text, 1.0f, d, [](ui::Text&) { return 0.0f; },
                     [shared, total, richTextEnabled](ui::Text& x, float f) {
                       // The full value is written as it stands, which also covers eases that
                       // overshoot 1.
                       if (f >= 1) {
                         x.text(*shared);
                         return;
                       }
                       // A little slack so that a fraction like 0.3 of 10 shows 3, not 2.
                       int n = std::clamp(static_cast<int>(std::floor(f * total + 1e-4f)), 0, total);
                       // The cut must count the way total was counted: Prefix goes with the
                       // stripped count, Utf8Prefix with the plain one.
                       x.text(richTextEnabled ? ui::RichText::Prefix(*shared, n)
                                              : std::string(Utf8Prefix(*shared, n)));
                     });
}

Tween OrthoSizeTo(Camera& c, float end, float d) {
  return Prop<float>(c, end, d, [](Camera& x) { return x.orthographicSize; },
                     [](Camera& x, float v) { x.orthographicSize = v; });
}

// Tweens a phase from 0 to 1 and maps it onto a path of straight segments through random points.
// The path is built in the adjust hook, so a tween that starts late shakes around the position
// held at that time.
Tween ShakePosition(Transform& tr, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
  struct Path {
    Vector3 origin;
    std::vector<Vector3> points;  // offsets, then the origin again
  };
  // Shared between the hook that fills the path and the setter that reads it.
  auto path = std::make_shared<Path>();
  Ref<Transform> ref(tr);
  // Vibrato counts offsets per unit of duration: 10 over 0.5 gives 5. At least one is kept, so a
  // very short shake still moves.
  const int n = std::max(1, static_cast<int>(std::nearbyint(static_cast<double>(vibrato) * duration)));
  Tween t = To<float>([] { return 0.0f; },
                      [ref, path, snapping](float phase) {
                        Transform* x = ref.get();
                        // Without points there is no segment to index, so nothing is written until
                        // the hook has run.
                        if (!x || path->points.empty()) return;
                        // phase runs over the segments: origin -> offset 1 -> ... -> offset n -> origin
                        const int segments = static_cast<int>(path->points.size());
                        float s = std::clamp(phase, 0.0f, 1.0f) * segments;
                        // At phase 1 the product equals segments, one past the last index, hence
                        // the cap. With 5 offsets there are 6 segments; phase 0.25 gives s = 1.5,
                        // so i = 1 and f = 0.5, halfway from offset 1 to offset 2.
                        int i = std::min(static_cast<int>(s), segments - 1);
                        float f = s - i;
                        Vector3 a = i == 0 ? path->origin : path->points[i - 1];
                        Vector3 b = path->points[i];
                        Vector3 p = a + (b - a) * f;
                        if (phase >= 1) p = path->origin;
                        if (snapping)
                          p = Vector3(std::nearbyint(p.x), std::nearbyint(p.y), std::nearbyint(p.z));
                        x->localPosition(p);
                      },
                      1.0f, duration);
  // Linear gives each segment the same share of the time.
  t.SetEase(Ease::Linear).SetTarget(Ref<Object>(tr));
  static_cast<detail::ValueTween<float>*>(t.core())->adjust = [ref, path, n, strength, randomness, fadeOut](
                                                                   float&, float&) {
    Transform* x = ref.get();
    path->origin = x ? x->localPosition() : Vector3::zero();
    // The path is rebuilt from scratch, so a repeated start-up does not append to old points.
    path->points.clear();
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
      // Each offset lies roughly opposite the one before: with randomness 90 the turn is between
      // 90 and 270 degrees.
      if (i > 0) angle += 180 + Random::Range(-randomness, randomness);
      // With n = 5 and strength 1 the lengths are 1, 0.8, 0.6, 0.4 and 0.2.
      float len = fadeOut ? strength * (1 - static_cast<float>(i) / n) : strength;
      float rad = angle * 3.14159265f / 180;
      // Stored as positions with the origin already added; z keeps the origin's value.
      path->points.push_back(path->origin + Vector3(std::cos(rad) * len, std::sin(rad) * len, 0));
    }
    path->points.push_back(path->origin);
  };
  return t;
}

}  // namespace engine::tween
