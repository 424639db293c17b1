/*
 * Chooses a building's look by era and makes its tap animation. A bounce is built once from the
 * building's transform as a paused sequence; Bounce then sets the squashed pose and restarts that
 * sequence at each tap. The caller holds the sequence between taps.
 */
#include "village/BuildingLooks.h"

#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/Quaternion.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"

namespace Kestovar::BuildingLooks {

namespace tw = engine::tween;

int EraLookIndex(int era, int length) {
  if (length <= 0) return -1;
  // Among 3 looks, era 2 gives index 1, era 5 gives 2 and era 0 gives 0.
  int idx = era - 1;
  if (idx >= length)
    idx = length - 1;
  else if (idx < 0)
    idx = 0;
  return idx;
}

void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& looks, int idx) {
  for (int i = 0; i < static_cast<int>(looks.size()); ++i) Utility::SetActiveCheck(looks[i].get(), i == idx);
}

namespace {

// Multiplied into the horizontal steps, this keeps a mirrored building mirrored; a scale of 0
// counts as negative.
float Sign(const engine::Transform& root) {
  return root.localScale().x > 0 ? 1.0f : -1.0f;
}

tw::Tween Scale(engine::Transform& root, engine::Vector3 to, float duration, tw::Ease ease) {
  tw::Tween t = tw::ScaleTo(root, to, duration);
  t.SetEase(ease);
  return t;
}

tw::Tween Tilt(engine::Transform& root, float degrees, float duration) {
  tw::Tween t = tw::LocalRotateTo(root, {0, 0, degrees}, duration);
  t.SetEase(tw::Ease::InOutQuart);
  return t;
}

void Keep(tw::Sequence& seq) {
  // With auto-kill off the finished sequence stays for the next restart, and the pause keeps it
  // from playing as soon as it is built.
  seq.SetAutoKill(false);
  seq.Pause();
}

}  // namespace

tw::Sequence FloorBounce(engine::Transform& root) {
  const float s = Sign(root);
  tw::Sequence seq = tw::MakeSequence();
  // Append waits for the step before it and Join runs beside it, so the three steps take 0.6 s.
  // With s = -1 the horizontal scale goes -0.95, -1.05, -1.
  seq.Append(Scale(root, {0.95f * s, 1.08f, 1}, 0.2f, tw::Ease::OutQuart)).Join(Tilt(root, 0, 0));
  seq.Append(Scale(root, {1.05f * s, 0.97f, 1}, 0.2f, tw::Ease::InQuart)).Join(Tilt(root, 0, 0));
  seq.Append(Scale(root, {s, 1, 1}, 0.2f, tw::Ease::OutQuart)).Join(Tilt(root, 0, 0));
  Keep(seq);
  return seq;
}

tw::Sequence HallBounce(engine::Transform& root) {
  const float s = Sign(root);
  tw::Sequence seq = tw::MakeSequence();
  seq.Append(Scale(root, {0.95f * s, 1.05f, 1}, 0.1f, tw::Ease::OutQuart)).Join(Tilt(root, -2, 0.1f));
  seq.Append(Scale(root, {s, 1, 1}, 0.1f, tw::Ease::OutQuart)).Join(Tilt(root, 1, 0.1f));
  Keep(seq);
  return seq;
}

void Bounce(engine::Transform* root, tw::Sequence& bounce) {
  if (!root) return;
  root->localScale({0.85f, 0.85f, 1});
  root->localRotation(engine::Quaternion::Euler(0, 0, 7));
  bounce.Restart();
}

}  // namespace Kestovar::BuildingLooks
