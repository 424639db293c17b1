#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/RaycastResult.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SortingLayer.h"

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Bounds.h"

namespace engine::ui {
namespace {

bool Live(const GameObject& go) { return go.activeInHierarchy() && !go.markedForDestroy(); }
bool Live(const Component& c) { return c.isActiveAndEnabled() && !c.markedForDestroy(); }

Canvas* EnabledCanvasOn(const GameObject& go) {
  for (Canvas* c : go.GetComponents<Canvas>())
    if (c->enabled() && !c->markedForDestroy()) return c;
  return nullptr;
}

// Canvas-group and mask state inherited from the ancestors of `t` (t included).
void InheritedState(Transform& t, float& alpha, bool& blocks, std::vector<RectMask*>& masks) {
  alpha = 1;
  blocks = true;
  bool groupsDone = false;
  for (Transform* p = &t; p != nullptr; p = p->parent()) {
    GameObject& go = p->gameObject();
    if (!groupsDone) {
      for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        alpha *= g->alpha;
        if (!g->blocksRaycasts) blocks = false;
        if (g->ignoreParentGroups) groupsDone = true;
      }
    }
    for (RectMask* m : go.GetComponents<RectMask>())
      if (m->enabled()) masks.push_back(m);
  }
}

void CollectGraphics(Transform& t, Canvas& groupCanvas, std::vector<UiSystem::GraphicEntry>& out) {
  GameObject& go = t.gameObject();
  if (!Live(go)) return;
  if (Canvas* c = EnabledCanvasOn(go); c != nullptr && c != &groupCanvas && c->overrideSorting()) return;
  for (Graphic* g : go.GetComponents<Graphic>()) {
    if (!Live(*g)) continue;
    UiSystem::GraphicEntry e{g, 1, true, {}};
    InheritedState(t, e.alpha, e.blocksRaycasts, e.masks);
    out.push_back(std::move(e));
  }
  for (Transform* child : t.children()) CollectGraphics(*child, groupCanvas, out);
}

// Pre-order walk over every loaded scene's roots: gives each canvas its place in the hierarchy.
void WalkCanvases(Transform& t, int& index, std::vector<UiSystem::DrawGroup>& groups) {
  GameObject& go = t.gameObject();
  if (!Live(go)) return;
  if (Canvas* c = EnabledCanvasOn(go)) {
    if (&c->sortingGroup() == c) {
      UiSystem::DrawGroup g{c, c->renderMode() == RenderMode::WorldSpace, SortingLayer::NameToID(c->sortingLayerName()),
                            c->sortingOrder(), index, {}};
      CollectGraphics(t, *c, g.graphics);
      groups.push_back(std::move(g));
    }
  }
  ++index;
  for (Transform* child : t.children()) WalkCanvases(*child, index, groups);
}

bool DrawsBefore(const UiSystem::DrawGroup& a, const UiSystem::DrawGroup& b) {
  if (a.worldSpace != b.worldSpace) return a.worldSpace;
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  return a.hierarchyIndex < b.hierarchyIndex;
}

Engine* gHookedEngine = nullptr;

}  // namespace

namespace {
// Every scene whose canvases draw and take taps: the objects kept across scene loads (the game's
// root with its UI roots) first, then the loaded scenes.
std::vector<Scene*> CanvasScenes(World& world) {
  std::vector<Scene*> scenes{&world.persistentScene()};
  for (Scene* scene : world.loadedScenes()) scenes.push_back(scene);
  return scenes;
}
}  // namespace

std::vector<UiSystem::DrawGroup> UiSystem::CollectGroups() {
  std::vector<DrawGroup> groups;
  World* world = World::Current();
  if (world == nullptr) return groups;
  int index = 0;
  for (Scene* scene : CanvasScenes(*world))
    for (GameObject* root : scene->GetRootGameObjects()) WalkCanvases(root->transform(), index, groups);
  std::stable_sort(groups.begin(), groups.end(), DrawsBefore);
  return groups;
}


namespace {

Camera* CameraOfRoot(const Canvas& root) {
  if (root.renderMode() != RenderMode::WorldSpace) return nullptr;
  if (root.worldCamera() != nullptr) return root.worldCamera();
  return Camera::main();
}

Vector2 ToScreen(Camera* cam, Vector3 world) { return RectTransformUtility::WorldToScreenPoint(cam, world); }

bool ReceivesEvents(const Graphic& g) {
  for (Transform* t = &g.transform(); t != nullptr; t = t->parent())
    for (Canvas* c : t->gameObject().GetComponents<Canvas>())
      if (c->enabled() && !c->receivesEvents()) return false;
  return true;
}

bool InsideRect(const RectTransform& rt, Vector2 screen, Camera* cam, Vector3* world) {
  Vector3 w;
  if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screen, cam, w)) return false;
  Vector2 local = rt.InverseTransformPoint(w).xy();
  if (!rt.rect().Contains(local)) return false;
  if (world != nullptr) *world = w;
  return true;
}

// Screen-space bounding box of a rectangle.
Rect ScreenBox(const RectTransform& rt, Camera* cam) {
  std::array<Vector3, 4> corners;
  rt.GetWorldCorners(corners);
  Vector2 lo = ToScreen(cam, corners[0]), hi = lo;
  for (const Vector3& c : corners) {
    Vector2 p = ToScreen(cam, c);
    lo = Vector2::Min(lo, p);
    hi = Vector2::Max(hi, p);
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace

void UiSystem::Raycast(Vector2 screen, std::vector<RaycastResult>& out) {
  std::vector<DrawGroup> groups = CollectGroups();
  for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
    if (!g->canvas->receivesEvents()) continue;
    Camera* cam = CameraOfRoot(*g->canvas->rootCanvas());
    if (g->worldSpace && cam == nullptr) continue;
    int depth = static_cast<int>(g->graphics.size());
    for (auto e = g->graphics.rbegin(); e != g->graphics.rend(); ++e) {
      --depth;
      Graphic& graphic = *e->graphic;
      if (!graphic.raycastTarget || !e->blocksRaycasts || !ReceivesEvents(graphic)) continue;
      RectTransform* rt = graphic.gameObject().rectTransform();
      Vector3 world;
      if (rt == nullptr || !InsideRect(*rt, screen, cam, &world)) continue;
      bool masked = false;
      for (RectMask* m : e->masks) {
        RectTransform* mrt = m->gameObject().rectTransform();
        if (mrt != nullptr && !InsideRect(*mrt, screen, cam, nullptr)) masked = true;
      }
      if (masked) continue;
      RaycastResult hit;
      hit.gameObject = &graphic.gameObject();
      hit.graphic = &graphic;
      hit.canvas = graphic.canvas();
      hit.worldPosition = world;
      hit.screenPosition = screen;
      hit.screenSpace = !g->worldSpace;
      hit.sortingLayer = g->layer;
      hit.sortingOrder = g->order;
      hit.canvasDrawOrder = g->hierarchyIndex;
      hit.depth = depth;
      out.push_back(hit);
    }
  }
}

namespace {

void AppendGroup(const UiSystem::DrawGroup& g, Camera* cam, DrawList& list) {
  for (const UiSystem::GraphicEntry& e : g.graphics) {
    const Graphic& graphic = *e.graphic;
    RectTransform* rt = graphic.gameObject().rectTransform();
    if (rt == nullptr || graphic.hiddenByToggle()) continue;
    DrawItem item;
    std::array<Vector3, 4> corners;
    rt->GetWorldCorners(corners);
    for (size_t i = 0; i < 4; ++i) item.corners[i] = ToScreen(cam, corners[i]);
    Color c = graphic.color();
    c.a *= e.alpha;
    item.color = c;
    item.sortingLayer = g.layer;
    item.sortingOrder = g.order;
    item.objectName = graphic.gameObject().name();
    bool clippedAway = false;
    for (RectMask* m : e.masks) {
      RectTransform* mrt = m->gameObject().rectTransform();
      if (mrt == nullptr) continue;
      Rect box = ScreenBox(*mrt, cam);
      if (item.clip) {
        const Rect& o = *item.clip;
        box = Rect::MinMaxRect(std::fmax(o.xMin(), box.xMin()), std::fmax(o.yMin(), box.yMin()),
                               std::fmin(o.xMax(), box.xMax()), std::fmin(o.yMax(), box.yMax()));
      }
      if (box.width <= 0 || box.height <= 0) clippedAway = true;
      item.clip = box;
    }
    if (clippedAway || !graphic.FillDrawItem(item)) continue;
    list.push_back(std::move(item));
  }
}

void AppendSprite(const SpriteRenderer& sr, const Camera& cam, DrawList& list) {
  Bounds b = sr.bounds();
  Vector3 lo = b.min(), hi = b.max();
  DrawItem item;
  const Vector3 corners[4] = {{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}};
  for (size_t i = 0; i < 4; ++i) item.corners[i] = cam.WorldToScreenPoint(corners[i]).xy();
  item.color = sr.color * sr.sprite->color;
  item.glyphTint = sr.color;
  item.spriteName = sr.sprite->name;
  item.spriteShape = sr.sprite->shape;
  item.spriteLabel = sr.sprite->label;
  item.spriteGlyph = sr.sprite->glyph;
  item.spritePlate = sr.sprite->plate;
  item.flipX = sr.flipX;
  item.flipY = sr.flipY;
  item.sortingLayer = sr.sortingLayerID();
  item.sortingOrder = sr.sortingOrder;
  item.objectName = sr.gameObject().name();
  list.push_back(std::move(item));
}

// One thing a camera draws: a sprite renderer or a world canvas's group.
struct WorldEntry {
  int layer, order;
  float distance;
  int creation;
  const SpriteRenderer* sprite;
  const UiSystem::DrawGroup* group;
};

}  // namespace

void UiSystem::AppendDrawItems(DrawList& list) {
  std::vector<DrawGroup> groups = CollectGroups();
  // One search of the scene a frame, not one a camera.
  std::vector<SpriteRenderer*> sprites;
  std::vector<WorldEntry> entries;
  bool searched = false;
  // What the cameras see first: sprites and world canvases sorted together.
  for (Camera* cam : Camera::allCameras()) {
    if (cam->targetTexture) continue;   // snapshot cameras render on request
    if (!searched) {
      sprites = FindObjectsOfType<SpriteRenderer>();
      searched = true;
    }
    float camZ = cam->transform().position().z;
    entries.clear();
    for (SpriteRenderer* sr : sprites) {
      if (!Live(*sr) || !sr->sprite || (cam->cullingMask & (1 << (sr->gameObject().layer() & 31))) == 0) continue;
      entries.push_back({sr->sortingLayerID(), sr->sortingOrder,
                         sr->transform().position().z - camZ, sr->GetInstanceID(), sr, nullptr});
    }
    for (const DrawGroup& g : groups) {
      if (!g.worldSpace || CameraOfRoot(*g.canvas->rootCanvas()) != cam) continue;
      entries.push_back({g.layer, g.order, g.canvas->transform().position().z - camZ, g.canvas->GetInstanceID(),
                         nullptr, &g});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const WorldEntry& a, const WorldEntry& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      if (a.distance != b.distance) return a.distance > b.distance;   // farther first
      return a.creation < b.creation;
    });
    for (const WorldEntry& e : entries) {
      if (e.sprite != nullptr) AppendSprite(*e.sprite, *cam, list);
      else AppendGroup(*e.group, cam, list);
    }
  }
  // Then the screen canvases, on top of everything.
  for (const DrawGroup& g : groups)
    if (!g.worldSpace) AppendGroup(g, nullptr, list);
}

void UiSystem::BuildDrawList(DrawList& list) {
  list.clear();
  AppendDrawItems(list);
}

float UiSystem::ScaleFactorOf(const Canvas& root) {
  if (root.renderMode() == RenderMode::WorldSpace) return 1;
  CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
  if (scaler == nullptr || !scaler->enabled()) return 1;
  return scaler->ScaleFactorFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void UiSystem::PlaceRootCanvas(Canvas& canvas) {
  if (canvas.renderMode() == RenderMode::WorldSpace || !canvas.isRootCanvas()) return;
  RectTransform* rt = canvas.gameObject().rectTransform();
  if (rt == nullptr) return;
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float s = ScaleFactorOf(canvas);
  rt->anchorMin(Vector2(0.5f, 0.5f));
  rt->anchorMax(Vector2(0.5f, 0.5f));
  rt->pivot(Vector2(0.5f, 0.5f));
  rt->sizeDelta(Vector2(w / s, h / s));
  rt->rotation(Quaternion::identity());
  Vector3 parentScale = rt->parent() != nullptr ? rt->parent()->lossyScale() : Vector3::one();
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  rt->localScale(Vector3(div(s, parentScale.x), div(s, parentScale.y), div(s, parentScale.z)));
  rt->position(Vector3(w / 2, h / 2, 0));
}

void UiSystem::UpdateCanvases() {
  std::vector<Canvas*> roots;
  World* world = World::Current();
  if (world == nullptr) return;
  for (Scene* scene : CanvasScenes(*world))
    for (GameObject* root : scene->GetRootGameObjects())
      for (Canvas* c : root->GetComponentsInChildren<Canvas>())
        if (Live(*c) && c->isRootCanvas()) roots.push_back(c);
  for (Canvas* c : roots) PlaceRootCanvas(*c);
  for (Canvas* c : roots)
    if (RectTransform* rt = c->gameObject().rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

void UiSystem::EnsureRegistered() {
  static CanvasRaycaster raycaster;
  static bool resetRegistered = false;
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr || engine == gHookedEngine) return;
  if (!resetRegistered) {
    Engine::OnReset([] { gHookedEngine = nullptr; });
    resetRegistered = true;
  }
  gHookedEngine = engine;
  engine->eventSystem().AddRaycaster(&raycaster);
  engine->AddFrameHook(FramePhase::CanvasUpdate, [] { UpdateCanvases(); });
  engine->AddFrameHook(FramePhase::Render, [engine] { AppendDrawItems(engine->drawList()); });
}

Camera* UiSystem::EventCameraFor(const Transform& transform) {
  for (const Transform* t = &transform; t != nullptr; t = t->parent())
    if (Canvas* c = EnabledCanvasOn(t->gameObject())) return CameraOfRoot(*c->rootCanvas());
  return nullptr;
}

}  // namespace engine::ui
