/*
 * Animates a copied HUD button from an unseen start to the place of the real one. Prepare has to
 * come first, since the opening tween grows the copy from the scale it has at that moment.
 */
#include "tutorial/TutorialFlight.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

namespace Kestovar::TutorialFlight {

using engine::tween::Ease;
namespace tw = engine::tween;

void Prepare(engine::ui::RectTransform& copy, bool keepAnchoredPos) {
  copy.anchorMin({0.5f, 0.5f});
  copy.anchorMax({0.5f, 0.5f});
  if (!keepAnchoredPos) copy.anchoredPosition({0, 0});
  copy.localScale({0, 0, 1});
}

void PopAndFly(engine::ui::RectTransform& copy, engine::Vector3 target, std::function<void()> arrival,
               std::function<void()> end) {
  tw::Sequence seq = tw::MakeSequence();
  seq.SetTarget(engine::Ref<engine::Object>(&copy.gameObject()));
  seq.Append(tw::ScaleTo(copy, 1.6f, 0.1f).SetEase(Ease::OutQuart));
  seq.Append(tw::ScaleTo(copy, 1.45f, 0.3f).SetEase(Ease::InQuart));
  seq.Append(tw::ScaleTo(copy, 1.5f, 0.2f).SetEase(Ease::OutQuart));
  // The three scale tweens take 0.1 + 0.3 + 0.2 s, so with this pause the flight starts at 0.7 s.
  seq.AppendInterval(0.1f);
  // No ease set on the anchor: the default curve.
  seq.Append(tw::AnchorMaxTo(copy, {0, 1}, 0.3f));
  seq.Join(tw::AnchorMinTo(copy, {0, 1}, 0.3f));
  // The joined tweens share the flight's 0.3 s. The opposite curves bend the path: x covers most
  // of its way early, y late.
  seq.Join(tw::MoveXTo(copy, target.x, 0.3f).SetEase(Ease::OutQuart));
  seq.Join(tw::MoveYTo(copy, target.y, 0.3f).SetEase(Ease::InQuart));
  seq.Join(tw::ScaleTo(copy, 0.92f, 0.3f).SetEase(Ease::InOutQuad));
  seq.AppendCallback([arrival] {
    if (arrival) arrival();
  });
  seq.Append(tw::ScaleTo(copy, 1.03f, 0.1f).SetEase(Ease::InOutQuad));
  seq.Append(tw::ScaleTo(copy, 1.0f, 0.2f).SetEase(Ease::InOutQuad));
  seq.OnComplete([end] {
    if (end) end();
  });
}

}  // namespace Kestovar::TutorialFlight
