#pragma once
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/system/Vector2.h"
#include "engine/system/Vector3.h"

namespace engine {
class Camera;
class Component;
class GameObject;
class SpriteRenderer;
class Transform;
struct RaycastResult;
}

namespace engine::ui {

class Canvas;

// The toolkit's per-frame work: the drawing groups of the canvases, the pointer raycast over
// their graphics, the canvas update (root canvas placement and layout) and the canvas part of
// the draw list.
//
// A drawing group is a root canvas or a nested canvas with override sorting, with its graphics
// in draw order (later ones on top). The groups draw world-space ones first, then overlay ones,
// each kind by (layer, order, place in the hierarchy). The system keeps its lists of canvases,
// groups, graphics and sprite renderers as the world tells it of objects and components that
// change (created, enabled, disabled, moved, destroyed) and rebuilds them only then, from the
// canvases down, instead of walking every object each frame; the values a frame may change
// without telling (colours, alphas, sorting, positions) are read every frame.
class UiSystem {
 public:
  // Hits under a screen point, top first, with their ordering fields set. The canvas draw order
  // of a hit is its canvas's place in the hierarchy among the canvases.
  static void Raycast(Vector2 screen, std::vector<RaycastResult>& out);
  // The canvas part of the frame's draw list.
  static void AppendDrawItems(DrawList& list);
  // The frame's whole list, in drawing order.
  static void BuildDrawList(DrawList& list);

  // Canvas update: places the root canvases on the screen, then lays out when anything the
  // layout reads changed since the last pass that moved nothing.
  static void UpdateCanvases();
  static void PlaceRootCanvas(Canvas& canvas);
  static float ScaleFactorOf(const Canvas& root);

  // Camera that maps screen points for the canvas of the object: null for screen canvases, the
  // canvas's camera (or the main one) for world-space canvases.
  static Camera* EventCameraFor(const Transform& transform);
  // The first enabled canvas on the object (skipping ones marked for destruction when asked).
  static Canvas* FirstEnabledCanvasOn(const GameObject& go, bool skipMarked);

  // Hooks the raycaster into the current engine's event system and the canvas update and
  // render into its frame (once per engine; the first canvas or sprite renderer does it).
  static void EnsureRegistered();

  // Bookkeeping of the components the lists are made of.
  static void CanvasCreated(Canvas& canvas);
  static void CanvasGone(Canvas& canvas);
  static void SpriteCreated(SpriteRenderer& renderer);
  static void SpriteGone(SpriteRenderer& renderer);
  // A canvas setting that decides which canvases are groups changed.
  static void CanvasesChanged();
};

}  // namespace engine::ui
