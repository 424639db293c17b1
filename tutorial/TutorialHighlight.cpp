/*
 * Measures which part of the screen a tutorial target covers and serves the mask, the message and
 * the tap test from that. Compute returns a Hole with corners as viewport fractions, which become
 * the mask's anchors, and, where it can, the same area in pixels for taps. PlaceMask has to run
 * before PlaceMessage, which reads the mask's position and size. TapReleasedIn decides whether a
 * tap counts, and PassTap then hands it to the target's own control. No state is kept here between
 * calls; the pressed flag belongs to the caller.
 */
#include "tutorial/TutorialHighlight.h"

#include <cmath>

#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Define.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Toggle.h"
#include "ui/UISystem.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/ClickCallback.h"
#include "village/InGameMode.h"
#include "village/InGameSystem.h"
#include "village/PopupBarracksUpgrade.h"
#include "village/PopupLab.h"

namespace Kestovar::TutorialHighlight {

namespace {

engine::Vector2 Viewport(const engine::Camera& camera, engine::Vector3 world) {
  const engine::Vector3 v = camera.WorldToViewportPoint(world);
  return {v.x, v.y};
}

engine::Vector2 ScreenOf(const engine::Camera& camera, engine::Vector3 world) {
  const engine::Vector3 v = camera.WorldToScreenPoint(world);
  return {v.x, v.y};
}

// A world box (centre, half extents before scaling, scale) projected through the camera.
Hole ProjectBox(const engine::Camera& camera, engine::Vector3 position, engine::Vector2 centre,
                engine::Vector2 half, engine::Vector3 scale) {
  // Offset and half size are in local units, so both are scaled; rotation is not considered. With
  // position 10, centre 1, half 2 and scale 2, x runs from 10 + (1 - 2) * 2 = 8 to 10 + (1 + 2) *
  // 2 = 16.
  const engine::Vector3 lo{position.x + (centre.x - half.x) * scale.x,
                           position.y + (centre.y - half.y) * scale.y, position.z * scale.z};
  const engine::Vector3 hi{position.x + (centre.x + half.x) * scale.x,
                           position.y + (centre.y + half.y) * scale.y, position.z * scale.z};
  Hole hole;
  hole.kind = Kind::Collider;
  hole.min = Viewport(camera, lo);
  hole.max = Viewport(camera, hi);
  const engine::Vector2 a = ScreenOf(camera, lo), b = ScreenOf(camera, hi);
  // A negative scale swaps the two corners, so they are sorted before the pixel area is built from
  // them.
  hole.screenArea = engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                             std::max(a.y, b.y));
  hole.hasScreenArea = true;
  return hole;
}

template <class T>
T* OpenScreen() {
  // The system is looked up with Find before its accessor is used. A screen that is held but
  // inactive counts as not open.
  GameRoot* root = GameRoot::Instance();
  T* screen = root && root->Find<UISystem>() ? root->UISystem().GetUI<T>() : nullptr;
  return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
}

}  // namespace

PopupBarracksUpgrade* OpenUpgradePanel() {
  return OpenScreen<PopupBarracksUpgrade>();
}

PopupLab* OpenLab() {
  return OpenScreen<PopupLab>();
}

// Null without a root, a village system or a running mode; Compute turns a null camera into a hole
// marked missingCamera where it needs one.
engine::Camera* ModeCamera() {
  GameRoot* root = GameRoot::Instance();
  if (!root || !root->Find<InGameSystem>()) return nullptr;
  InGameMode* mode = root->InGameSystem().GetInGame<InGameMode>();
  return mode ? mode->MainCamera() : nullptr;
}

// A tutorial_mask row in the table overrides the step's own setting in both directions, with zero
// meaning off; without the table or the row the step's setting stands.
bool MaskSwitch(bool own) {
  auto table = PlayerContext::Table<Define>();
  if (!table) return own;
  auto row = table->GetData("tutorial_mask");
  return row ? row->value() != 0 : own;
}

// The way to measure depends on how the target is drawn: an object without a RectTransform by its
// collider, a UI element by the render mode of its canvas.
Hole Compute(engine::GameObject& target, const engine::Camera* camera, const Options& options) {
  const float p = options.padding;
  engine::ui::RectTransform* rt = target.rectTransform();
  if (!rt) return ComputeWorld(target, camera, options, false);

  Hole hole;
  engine::ui::Canvas* canvas = target.GetComponentInParent<engine::ui::Canvas>();
  engine::ui::Canvas* rootCanvas = canvas ? canvas->rootCanvas() : nullptr;
  // A nested canvas is drawn in the mode of its root, so the root decides.
  if (!rootCanvas) rootCanvas = canvas;
  const engine::Rect r = rt->rect();
  if (rootCanvas && rootCanvas->renderMode() == engine::ui::RenderMode::WorldSpace) {
    hole.kind = Kind::WorldUi;
    if (!camera) {
      hole.missingCamera = true;
      return hole;
    }
    // The edges are local and measured from the pivot, so the padding spreads from there: a rect
    // from -50 to 50 with padding 1.5 becomes -75 to 75, while one from 0 to 100 becomes 0 to 150.
    const engine::Vector3 lo = rt->TransformPoint({r.xMin() * p, r.yMin() * p, 0});
    const engine::Vector3 hi = rt->TransformPoint({r.xMax() * p, r.yMax() * p, 0});
    hole.min = Viewport(*camera, lo);
    hole.max = Viewport(*camera, hi);
    const engine::Vector2 a = ScreenOf(*camera, lo), b = ScreenOf(*camera, hi);
    hole.screenArea = engine::Rect::MinMaxRect(a.x, a.y, b.x, b.y);
    hole.hasScreenArea = true;
    return hole;
  }
  if (rootCanvas && rootCanvas->renderMode() == engine::ui::RenderMode::ScreenSpaceOverlay) {
    hole.kind = Kind::OverlayUi;
    const engine::Vector3 position = rt->position();
    const engine::Vector3 scale = rt->lossyScale();
    const engine::Vector2 pivot = rt->pivot();
    // The declared size equals the real one only while the anchors coincide. The choice affects
    // just the centre; the extents below use the real rect either way.
    const engine::Vector2 sizeC =
        options.centre == CentreSize::Declared ? rt->sizeDelta() : engine::Vector2{r.width, r.height};
    // Moves from the pivot to the centre, so that here the padding spreads evenly. With position
    // 100, pivot 0, width 200, scale 1 and padding 1.5, cx is 200 and hx 150: the hole runs from
    // 50 to 350, or 0.05 to 0.35 on a screen 1000 wide.
    const float cx = position.x + (0.5f - pivot.x) * sizeC.x * scale.x;
    const float cy = position.y + (0.5f - pivot.y) * sizeC.y * scale.y;
    const float hx = p * r.width * scale.x * 0.5f;
    const float hy = p * r.height * scale.y * 0.5f;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    hole.min = {(cx - hx) / w, (cy - hy) / h};
    hole.max = {(cx + hx) / w, (cy + hy) / h};
    hole.screenArea = engine::Rect(cx - hx, cy - hy, 2 * hx, 2 * hy);
    hole.hasScreenArea = true;
    return hole;
  }
  // Drawn by a camera, or on no canvas at all: the hole collapses to the lower-left corner.
  hole.kind = Kind::EmptyUi;
  return hole;
}

// A BoxCollider2D wins over the sprite, which is tried only when the caller allows it.
Hole ComputeWorld(engine::GameObject& target, const engine::Camera* camera, const Options& options,
                  bool spriteFallback) {
  const float p = options.padding;
  engine::Transform& t = target.transform();
  engine::Vector3 scale = t.lossyScale();
  // A mirrored object has a negative x scale, which would swap the left and right corners of the
  // hole.
  if (options.absoluteScaleX) scale.x = std::fabs(scale.x);
  if (auto* box = target.GetComponent<engine::BoxCollider2D>()) {
    Hole hole;
    hole.kind = Kind::Collider;
    if (!camera) {
      hole.missingCamera = true;
      return hole;
    }
    // Half extents before scaling; colliderWidth stretches the width alone.
    const engine::Vector2 half{p * box->size.x / 2 * options.colliderWidth, p * box->size.y / 2};
    return ProjectBox(*camera, t.position(), box->offset, half, scale);
  }
  if (spriteFallback) {
    if (auto* sprite = target.GetComponent<engine::SpriteRenderer>()) {
      Hole hole;
      hole.kind = Kind::Collider;
      if (!camera) {
        hole.missingCamera = true;
        return hole;
      }
      // The drawn size, unscaled: the bounds carry the lossy scale, which the corners apply again.
      const engine::Vector3 lossy = t.lossyScale();
      const engine::Vector3 size = sprite->bounds().extents * 2.0f;
      // Bounds 6 wide under a scale of -2 give a drawn width of 3. A zero scale gives zero size
      // instead of a division by zero.
      const float w = lossy.x != 0 ? size.x / std::fabs(lossy.x) : 0;
      const float h = lossy.y != 0 ? size.y / std::fabs(lossy.y) : 0;
      return ProjectBox(*camera, t.position(), {0, 0}, {p * w / 2, p * h / 2}, scale);
    }
  }
  return {};
}

engine::Vector3 ScreenMiddle(const engine::Camera* camera) {
  const int w = camera ? camera->pixelWidth() : engine::Screen::width();
  const int h = camera ? camera->pixelHeight() : engine::Screen::height();
  // Halved as integers, so an odd size rounds down: 1081 gives 540.
  return {static_cast<float>(w / 2), static_cast<float>(h / 2), 0};
}

void PlaceMessage(engine::ui::RectTransform& message, const engine::ui::RectTransform& mask,
                  const Hole& hole) {
  if (hole.kind == Kind::Collider) {
    // Centres the message on its anchor in x and puts it on the mask's lower edge if the mask's
    // pivot is in its middle: y 200 with height 100 gives 150.
    message.anchoredPosition({0, mask.anchoredPosition().y - mask.rect().height / 2});
    return;
  }
  // The world position is set first, so that the anchored position read back is already in the
  // message's own coordinates; the message then drops by one full mask height.
  message.position(mask.position());
  const engine::Vector2 at = message.anchoredPosition();
  message.anchoredPosition({at.x, at.y - mask.rect().height});
}

void PlaceMask(engine::ui::RectTransform* mask, const Hole& hole) {
  if (!mask) return;
  mask->gameObject().SetActive(true);
  SpanHole(*mask, hole);
}

void HideMask(engine::ui::RectTransform* mask) {
  if (mask) mask->gameObject().SetActive(false);
}

// Anchors are fractions of the parent, so the viewport corners fit only under a parent that covers
// the whole screen. Zero offsets make the element fill exactly the span between them.
void SpanHole(engine::ui::RectTransform& element, const Hole& hole) {
  element.anchorMin(hole.min);
  element.anchorMax(hole.max);
  element.offsetMin({0, 0});
  element.offsetMax({0, 0});
}

engine::Rect ScreenRect(const engine::ui::RectTransform& element) {
  const engine::Vector3 position = element.position();
  const engine::Vector3 scale = element.lossyScale();
  const engine::Rect r = element.rect();
  const engine::Vector2 pivot = element.pivot();
  // Steps back from the pivot to the lower-left corner: x 100, width 40, scale 2 and pivot 0.5
  // give a left edge of 60 and a width of 80.
  return {position.x - r.width * scale.x * pivot.x, position.y - r.height * scale.y * pivot.y,
          r.width * scale.x, r.height * scale.y};
}

bool PointerDown() {
  return engine::Input::GetMouseButtonDown(0);
}

bool PointerReleased() {
  return engine::Input::GetMouseButtonUp(0);
}

engine::Vector2 PointerPosition() {
  const engine::Vector3 p = engine::Input::mousePosition();
  return {p.x, p.y};
}

bool InArea(engine::Vector2 screen, const engine::Rect& area, bool inLocal,
            const engine::ui::RectTransform* space) {
  // A local test without a space to convert into falls back to screen pixels.
  if (!inLocal || !space) return area.Contains(screen);
  engine::Vector2 local;
  // The area is given in the coordinates of space, so the pointer has to be converted first; a
  // failed conversion counts as a miss.
  if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*space, screen, nullptr, local))
    return false;
  return area.Contains(local);
}

// The flag carries the press from one frame to the next and is not reset here. Only the release
// has to lie in the area, not the press, and a press and release within one frame also count.
bool TapReleasedIn(bool& pressed, const engine::Rect& area, bool inLocal,
                   const engine::ui::RectTransform* space) {
  if (PointerDown())
    pressed = true;
  else if (!pressed)
    return false;
  return PointerReleased() && InArea(PointerPosition(), area, inLocal, space);
}

// The first control found takes the tap and the rest are not tried, so the order matters on an
// object carrying several. False means that nothing took it.
bool PassTap(engine::GameObject* target, PressedPass pressed) {
  if (!target) return false;
  if (auto* button = target->GetComponent<engine::ui::Button>()) {
    // Invokes the event directly, so a disabled button reacts as well; a caller that must respect
    // the disabled state has to test it beforehand.
    button->onClick.Invoke();
    return true;
  }
  if (auto* toggle = target->GetComponent<engine::ui::Toggle>()) {
    // The toggle is switched through its own click handler, which needs an event: a single click
    // at the pointer's present position.
    engine::PointerEventData click;
    click.position = PointerPosition();
    click.pointerPress = target;
    click.eligibleForClick = true;
    click.clickCount = 1;
    toggle->OnPointerClick(&click);
    return true;
  }
  if (auto* callback = target->GetComponent<ClickCallback>()) {
    callback->TutorialClick();
    return true;
  }
  if (auto* held = target->GetComponent<ButtonPressed>()) {
    // The caller chooses which half of the control is driven: its click, or the release that ends
    // a hold.
    if (pressed == PressedPass::Click) {
      held->OnClick();
    } else {
      engine::PointerEventData up;
      up.position = PointerPosition();
      held->OnPointerUp(&up);
    }
    return true;
  }
  return false;
}

// Only the first number is coloured: 2 and 4 read as 2/4 with a tinted 2.
std::string CounterText(int done, int target) {
  return engine::Format("<color=\"#3EA4C8\">{0}</color>/{1}", done, target);
}

}  // namespace Kestovar::TutorialHighlight
