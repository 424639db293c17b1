#pragma once
#include <string>

#include "engine/system/Rect.h"
#include "engine/system/Vector2.h"
#include "engine/system/Vector3.h"

class PopupBarracksUpgrade;
class PopupLab;

namespace engine {
class Camera;
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Kestovar {

// The highlight every pointing step draws: the hole cut around its target, the mask rectangle laid
// on it, the tap area around the target and the tap passed on to it. Every step kind computes these
// here so that a button, a card and a village building are framed and tapped the same way.
namespace TutorialHighlight {

// What kind of target a hole was computed for; the steps place their pointer and message box by it.
enum class Kind {
  None,       // nothing to frame: no hole, the mask stays hidden
  WorldUi,    // an element of a world-space canvas (needs the camera)
  OverlayUi,  // an element of a canvas drawn over the screen
  EmptyUi,    // an element of a camera-drawn canvas, or without a canvas: the empty hole at (0, 0)
  Collider,   // a world object with a box collider (needs the camera)
};

// Which size places the centre of an overlay element: its declared size (relative to its anchors) or
// the size its rectangle has been laid out to.
enum class CentreSize { Declared, Computed };

struct Options {
  float padding = 1.5f;
  CentreSize centre = CentreSize::Computed;
  // The collider's x scale taken without its sign (a mirrored building frames the same).
  bool absoluteScaleX = false;
  // How many times the collider's horizontal half width is widened.
  float colliderWidth = 1;
};

struct Hole {
  Kind kind = Kind::None;
  // Viewport fractions, lower left and upper right.
  engine::Vector2 min, max;
  // The tap area in screen pixels where the kind gives one (overlay: around the padded centre; world
  // element: between the projected corners; collider: between the projected corners).
  engine::Rect screenArea;
  bool hasScreenArea = false;
  // The camera the hole needed was missing (world element or collider): no hole.
  bool missingCamera = false;
  bool framed() const { return kind != Kind::None && !missingCamera; }
};

// The current game mode's camera, or none.
engine::Camera* ModeCamera();
// The barracks-upgrade panel and the research popup while they are open, or none.
PopupBarracksUpgrade* OpenUpgradePanel();
PopupLab* OpenLab();
// The step's own mask switch, overridden by the Define row "tutorial_mask" when that row exists.
bool MaskSwitch(bool own);

// The hole of target with the variant's options; `camera` may be none.
Hole Compute(engine::GameObject& target, const engine::Camera* camera, const Options& options);
// The collider corners with a sprite renderer's drawn size in place of the collider (the auto-touch
// step's second way of framing a world object); Kind::None when it has neither.
Hole ComputeWorld(engine::GameObject& target, const engine::Camera* camera, const Options& options,
                  bool spriteFallback);

// The middle of the camera's picture in whole pixels (an odd size rounds down); the screen's without one.
engine::Vector3 ScreenMiddle(const engine::Camera* camera);

// Puts a message box under the placed mask: for an element, at the mask lowered by the mask's height;
// for a collider, at (0, the mask's anchored y less half its height).
void PlaceMessage(engine::ui::RectTransform& message, const engine::ui::RectTransform& mask,
                  const Hole& hole);

// Shows the mask and sets its anchor box to the hole, offsets zero.
void PlaceMask(engine::ui::RectTransform* mask, const Hole& hole);
void HideMask(engine::ui::RectTransform* mask);
// Sets an element's anchor box to the hole (the pointer that spans it).
void SpanHole(engine::ui::RectTransform& element, const Hole& hole);

// An element's rectangle in screen pixels: its world position less the scaled pivot share of its size.
engine::Rect ScreenRect(const engine::ui::RectTransform& element);

// The primary pointer this frame.
bool PointerDown();
bool PointerReleased();
engine::Vector2 PointerPosition();
// Whether a release at `screen` lies in `area`: in screen pixels, or, with `inLocal`, in the local
// rectangle coordinates of `space` (screen-overlay conversion).
bool InArea(engine::Vector2 screen, const engine::Rect& area, bool inLocal,
            const engine::ui::RectTransform* space);
// A tap of the waiting steps: a press arms `pressed`; true on the release, once armed, when it lands in
// `area` (as InArea reads it).
bool TapReleasedIn(bool& pressed, const engine::Rect& area, bool inLocal,
                   const engine::ui::RectTransform* space);

// How a press-and-hold button takes a passed tap.
enum class PressedPass { PointerUp, Click };
// Passes a tap on to the object, first match only: its standard button's click handlers (also when it
// is not interactable), a toggle's synthetic click, ClickCallback.TutorialClick, then ButtonPressed.
// Returns whether something took it.
bool PassTap(engine::GameObject* target, PressedPass pressed);

// The counter text "<color="#3EA4C8">{0}</color>/{1}".
std::string CounterText(int done, int target);

}  // namespace TutorialHighlight
}  // namespace Kestovar
