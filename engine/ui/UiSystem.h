#pragma once
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/system/Vector2.h"
#include "engine/system/Vector3.h"

namespace engine {
class Camera;
class Component;
class GameObject;
class Transform;
struct RaycastResult;
}

namespace engine::ui {

class Canvas;
class Graphic;
class RectMask;


// The toolkit's per-frame work: the drawing groups of the canvases, the pointer raycast over
// their graphics, the canvas update (root canvas placement and layout) and the canvas part of
// the draw list.
class UiSystem {
 public:
  // One drawing group: a root canvas or a nested canvas with override sorting, with its
  // graphics in draw order (later ones on top).
  struct GraphicEntry {
    Graphic* graphic;
    float alpha;                    // product of the canvas groups above
    bool blocksRaycasts;            // every group above blocks
    std::vector<RectMask*> masks;   // every mask above
  };
  struct DrawGroup {
    Canvas* canvas;
    bool worldSpace;
    int layer, order, hierarchyIndex;
    std::vector<GraphicEntry> graphics;
  };
  // The groups in drawing order: world-space groups first, then overlay ones, each kind by
  // (layer, order, place in the hierarchy).
  static std::vector<DrawGroup> CollectGroups();

  // Hits under a screen point, top first, with their ordering fields set.
  static void Raycast(Vector2 screen, std::vector<RaycastResult>& out);
  // The canvas part of the frame's draw list.
  static void AppendDrawItems(DrawList& list);
  // The frame's whole list, in drawing order.
  static void BuildDrawList(DrawList& list);

  // Canvas update: places the root canvases on the screen, then lays out.
  static void UpdateCanvases();
  static void PlaceRootCanvas(Canvas& canvas);
  static float ScaleFactorOf(const Canvas& root);

  // Camera that maps screen points for the canvas of the object: null for screen canvases, the
  // canvas's camera (or the main one) for world-space canvases.
  static Camera* EventCameraFor(const Transform& transform);

  // Hooks the raycaster into the current engine's event system and the canvas update and
  // render into its frame (once per engine; the first canvas or sprite renderer does it).
  static void EnsureRegistered();
};

}  // namespace engine::ui
