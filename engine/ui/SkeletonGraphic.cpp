/*
 * Plays named animations on numbered tracks as plain timers that count time and raise completion
 * events. Enabling registers a hook in the animation phase, which scales the frame's delta and
 * passes it to Advance; disabling removes the hook. Entries are shared with callers, so one that
 * is replaced on its track stays valid for its holder but is no longer advanced.
 */
#include "engine/ui/SkeletonGraphic.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Debug.h"
#include "engine/time/Time.h"

namespace engine::ui {

std::shared_ptr<TrackEntry> SkeletonGraphic::SetAnimation(int track, std::string_view name, bool loop) {
  if (track < 0) {
    Debug::LogWarning("SkeletonGraphic " + gameObject().name() + ": no track " + std::to_string(track));
    return nullptr;
  }
  const AnimationData* data = nullptr;
  for (const AnimationData& a : animations)
    if (a.name == name) {
      data = &a;
      break;
    }
  if (!data) {
    Debug::LogWarning("SkeletonGraphic " + gameObject().name() + ": no animation \"" + std::string(name) +
                      "\"");
    return nullptr;
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->animationName = data->name;
  entry->loop = loop;
  entry->duration = data->duration;
  // Tracks grow on demand: setting track 2 on an empty list makes three slots, and the two null
  // ones are skipped by Advance.
  if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1);
  tracks_[static_cast<std::size_t>(track)] = entry;
  return entry;
}

std::shared_ptr<TrackEntry> SkeletonGraphic::GetCurrent(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<std::size_t>(track)];
}

void SkeletonGraphic::ClearTrack(int track) {
  if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size())
    tracks_[static_cast<std::size_t>(track)].reset();
}

bool SkeletonGraphic::FillDrawItem(DrawItem& item) const {
  item.kind = DrawItem::Quad;
  item.spriteName = gameObject().name();
  return true;
}

void SkeletonGraphic::Advance(float deltaSeconds) {
  // By index, holding each entry: a Complete listener may replace or clear tracks.
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    std::shared_ptr<TrackEntry> e = tracks_[i];
    if (!e) continue;
    // A finished one-shot keeps counting time but cannot raise Complete again.
    if (e->complete_ && !e->loop) {
      e->trackTime_ += deltaSeconds;
      continue;
    }
    e->trackTime_ += deltaSeconds;
    const double d = e->duration;
    // A looping entry of no length completes once per frame rather than without end.
    const int due = d > 0 ? static_cast<int>(std::floor(e->trackTime_ / d)) : e->completions_ + 1;
    // A 0.5 s loop whose time jumps from 0 to 1.6 has floor(3.2) = 3 completions due and none
    // counted, so Complete is raised three times in this frame.
    const int fire = e->loop ? due - e->completions_ : (due >= 1 ? 1 : 0);
    for (int k = 0; k < fire; ++k) {
      ++e->completions_;
      e->complete_ = true;
      e->Complete.Invoke();
      if (!e->loop) break;
    }
  }
}

void SkeletonGraphic::OnEnable() {
  Engine* engine = Engine::TryCurrent();
  // A nonzero hook_ means already registered; a second hook would advance the tracks twice per
  // frame.
  if (!engine || hook_) return;
  // The hook captures a weak reference, not the raw pointer, so it can detect a destroyed graphic.
  Ref<SkeletonGraphic> self(this);
  hook_ = engine->AddFrameHook(FramePhase::Animation, [self] {
    SkeletonGraphic* s = self.get();
    if (!s || s->markedForDestroy() || !s->isActiveAndEnabled()) return;
    float dt = s->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    s->Advance(dt * s->timeScale);
  });
}

void SkeletonGraphic::OnDisable() {
  if (Engine* engine = Engine::TryCurrent(); engine && hook_) engine->RemoveFrameHook(hook_);
  hook_ = 0;
}

void SkeletonGraphic::OnDestroy() { OnDisable(); }

}  // namespace engine::ui
