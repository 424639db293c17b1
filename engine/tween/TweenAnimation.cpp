/*
 * Builds a tween from the component's configured fields and ties its playback to the component's
 * life cycle. Build picks the object and component to animate, creates the tween for the chosen
 * type, applies the settings and forwards the tween's callbacks to the component's events. Awake
 * calls it once; Play and Restart go through Ensure, which builds again when the old tween is
 * dead, for instance after auto-kill. Pause, Complete and Kill act on the current handle and do
 * nothing when it is empty or dead.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::tween {

namespace {
// Returns null when the object is none of the three kinds, which makes Build give up with a
// warning.
GameObject* OwnerOf(Object* o) {
  if (auto* g = dynamic_cast<GameObject*>(o)) return g;
  if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
  if (auto* t = dynamic_cast<Transform*>(o)) return &t->gameObject();
  return nullptr;
}

// The component to tween: the target itself when it is one of the kinds asked for, else the
// first of those kinds on the target's object, in the order given.
template <class... T>
Component* Pick(Object* o, GameObject& go) {
  // The first pass tries to cast the target to each kind, the second looks the kinds up on the
  // object; once something is found, later steps keep it. A target that is itself a graphic is
  // therefore chosen even if its object also has a canvas group. The result is null when nothing
  // fits.
  Component* found = nullptr;
  ((found = found ? found : dynamic_cast<T*>(o)), ...);
  ((found = found ? found : go.GetComponent<T>()), ...);
  return found;
}
}  // namespace

// Gives back an empty handle when the target has no scene object or lacks the component its type
// needs. Callers find out through IsActive.
Tween TweenAnimation::Build() {
  Object* o = target ? target.get() : static_cast<Object*>(&gameObject());
  GameObject* go = OwnerOf(o);
  if (!go) {
    Debug::LogWarning("TweenAnimation on " + gameObject().name() + ": the target is not a scene object");
    return {};
  }
  Transform& tr = go->transform();
  // The anchor and size types use just x and y of the vector end value.
  Vector2 v2(endValueV3.x, endValueV3.y);
  Tween t;
  switch (type) {
    case Type::Move: t = MoveTo(tr, endValueV3, duration); break;
    case Type::LocalMove: t = LocalMoveTo(tr, endValueV3, duration); break;
    case Type::Rotate: t = RotateTo(tr, endValueV3, duration); break;
    case Type::LocalRotate: t = LocalRotateTo(tr, endValueV3, duration); break;
    case Type::Scale: t = ScaleTo(tr, endValueV3, duration); break;
    // The float end value is passed on when it is above 0; the default of 0 is replaced by 1.
    case Type::ShakePosition: t = ShakePosition(tr, duration, endValueFloat > 0 ? endValueFloat : 1); break;
    case Type::AnchorPos:
    case Type::SizeDelta:
      // Without a rect transform the handle stays empty, and the check after the switch reports
      // it.
      if (auto* rt = go->rectTransform())
        t = type == Type::AnchorPos ? AnchorPosTo(*rt, v2, duration) : SizeDeltaTo(*rt, v2, duration);
      break;
    case Type::Fade: {
      // A canvas group fades its whole subtree, so on one object it wins over the graphic.
      Component* c = Pick<ui::CanvasGroup, ui::Graphic, SpriteRenderer>(o, *go);
      if (auto* g = dynamic_cast<ui::CanvasGroup*>(c)) t = FadeTo(*g, endValueFloat, duration);
      else if (auto* gr = dynamic_cast<ui::Graphic*>(c)) t = FadeTo(*gr, endValueFloat, duration);
      else if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) t = FadeTo(*sr, endValueFloat, duration);
      break;
    }
    case Type::Color: {
      Component* c = Pick<ui::Graphic, SpriteRenderer>(o, *go);
      if (auto* gr = dynamic_cast<ui::Graphic*>(c)) t = ColorTo(*gr, endValueColor, duration);
      else if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) t = ColorTo(*sr, endValueColor, duration);
      break;
    }
    case Type::Value: {
      // The float a gauge shows: a slider's value, else an image's fill amount.
      Component* c = Pick<ui::Slider, ui::Image>(o, *go);
      if (auto* sl = dynamic_cast<ui::Slider*>(c)) t = ValueTo(*sl, endValueFloat, duration);
      else if (auto* im = dynamic_cast<ui::Image*>(c)) t = FillTo(*im, endValueFloat, duration);
      break;
    }
  }
  if (!t.valid()) {
    Debug::LogWarning("TweenAnimation on " + gameObject().name() + ": nothing to tween for its type");
    return {};
  }
  // Nothing has been rendered yet, as the runner does that in its tick. The delay is therefore
  // still accepted, and the relative and from flags are in place before start-up.
  t.SetEase(ease)
      .SetDelay(delay)
      .SetLoops(loops, loopType)
      .SetAutoKill(autoKill)
      .SetUnscaled(ignoreTimeScale);
  if (!id.empty()) t.SetId(id);
  if (isRelative) t.SetRelative();
  if (isFrom) t.From();
  // The callbacks hold a reference that is tested on each call, not a bare this pointer, so a
  // tween that outlives the component skips its events.
  Ref<TweenAnimation> self(this);
  t.OnStart([self] { if (self) self->onStart.Invoke(); });
  t.OnPlay([self] { if (self) self->onPlay.Invoke(); });
  t.OnUpdate([self] { if (self) self->onUpdate.Invoke(); });
  t.OnStepComplete([self] { if (self) self->onStepComplete.Invoke(); });
  t.OnComplete([self] { if (self) self->onComplete.Invoke(); });
  // Pausing before the first tick keeps the tween from starting up, so onStart and onPlay wait
  // until it is played.
  if (!autoPlay) t.Pause();
  return t;
}

// Keeps a live tween, even a paused or completed one, and builds only when there is none. An
// object that is dead or marked for destruction gets no new tween, which would otherwise start on
// something about to vanish.
bool TweenAnimation::Ensure() {
  if (tween_.IsActive()) return true;
  if (!isAlive() || markedForDestroy()) return false;
  tween_ = Build();
  return tween_.IsActive();
}

void TweenAnimation::Awake() { tween_ = Build(); }

// With None, a tween that OnDisable paused stays paused after the component is enabled again.
void TweenAnimation::OnEnable() {
  if (onEnable == OnEnable::Play) Play();
  else if (onEnable == OnEnable::Restart) Restart();
}

void TweenAnimation::OnDisable() {
  switch (onDisable) {
    case OnDisable::None: break;
    case OnDisable::Pause: tween_.Pause(); break;
    // Uses the component's own Rewind so that onRewind fires as well.
    case OnDisable::Rewind: Rewind(); break;
    case OnDisable::Kill: tween_.Kill(); break;
  }
}

// Kills without completing, so the animated value stays where it is and onComplete does not fire.
void TweenAnimation::OnDestroy() { tween_.Kill(); }

// Play leaves a completed tween at its end; Restart is the call that runs it again.
void TweenAnimation::Play() {
  if (Ensure()) tween_.Play();
}
void TweenAnimation::Pause() { tween_.Pause(); }
void TweenAnimation::Restart() {
  if (Ensure()) tween_.Restart();
}
// The tween has no rewind callback, so the event is raised here, and only if a live tween existed.
// Rewinding also stops playback.
void TweenAnimation::Rewind() {
  if (!tween_.IsActive()) return;
  tween_.Rewind();
  onRewind.Invoke();
}
// With auto-kill on, completing also kills the tween, and the next Play or Restart builds a new
// one from the current fields.
void TweenAnimation::Complete() { tween_.Complete(); }
void TweenAnimation::Kill() { tween_.Kill(); }

}  // namespace engine::tween
