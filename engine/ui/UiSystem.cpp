#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/RaycastResult.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Bounds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// How far ahead the per-frame loops ask for the objects they will read, and the first cache lines
// of such an object (its fields are spread over a few lines past the base classes').
constexpr std::size_t kAhead = 8;
void Prefetch(const void* object, int lines) {
  const char* p = static_cast<const char*>(object);
  for (int line = 0; line < lines; ++line) __builtin_prefetch(p + 64 * line);
}

bool Live(const GameObject& go) {
  return go.activeInHierarchy() && !go.markedForDestroy();
}
bool Live(const Component& c) {
  return c.isActiveAndEnabled() && !c.markedForDestroy();
}
// A collected graphic is drawn and hit only while its object is active: the lists keep the
// inactive ones (see OnObjectActiveChanged).
bool Shown(const Graphic& g) {
  return g.gameObject().activeInHierarchy();
}

Camera* CameraOfRoot(const Canvas& root) {
  if (root.renderMode() != RenderMode::WorldSpace) return nullptr;
  if (root.worldCamera() != nullptr) return root.worldCamera();
  return Camera::main();
}

Vector2 ToScreen(Camera* cam, Vector3 world) {
  if (cam == nullptr) return world.xy();   // as WorldToScreenPoint maps screen canvases, without the call
  return RectTransformUtility::WorldToScreenPoint(cam, world);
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

bool ReceivesEvents(const Graphic& g) {
  for (Transform* t = &g.transform(); t != nullptr; t = t->parent()) {
    bool refuses = false;
    t->gameObject().ForEachComponent<Canvas>([&](Canvas& c) {
      if (c.enabled() && !c.receivesEvents()) refuses = true;
    });
    if (refuses) return false;
  }
  return true;
}

bool HasCanvas(const GameObject& go) {
  for (const auto& c : go.components())
    if (dynamic_cast<const Canvas*>(c.get()) != nullptr) return true;
  return false;
}

// A stable sort into a buffer kept by the caller: the library's stable sort allocates its
// buffer on every call, and these sorts run every frame.
template <class T, class Less>
void StableSort(std::vector<T>& v, std::vector<T>& buffer, Less less) {
  const std::size_t n = v.size();
  const std::size_t run = 8;
  for (std::size_t lo = 0; lo < n; lo += run) {
    std::size_t hi = std::min(n, lo + run);
    for (std::size_t i = lo + 1; i < hi; ++i) {
      T x = v[i];
      std::size_t j = i;
      for (; j > lo && less(x, v[j - 1]); --j) v[j] = v[j - 1];
      v[j] = x;
    }
  }
  if (n <= run) return;
  buffer.resize(n);
  std::vector<T>* from = &v;
  std::vector<T>* to = &buffer;
  for (std::size_t width = run; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      std::size_t mid = std::min(n, lo + width), hi = std::min(n, lo + 2 * width);
      std::size_t a = lo, b = mid, k = lo;
      // Equal elements take the left run's first, which keeps the sort stable.
      while (a < mid && b < hi) (*to)[k++] = less((*from)[b], (*from)[a]) ? (*from)[b++] : (*from)[a++];
      while (a < mid) (*to)[k++] = (*from)[a++];
      while (b < hi) (*to)[k++] = (*from)[b++];
    }
    std::swap(from, to);
  }
  if (from != &v) v.swap(buffer);
}

// A canvas group above a graphic; the first one of each object starts a new object.
struct GroupLink {
  CanvasGroup* group;
  bool firstOnObject;
};

// A rect mask above graphics of one drawing group, with its screen box of the current draw pass.
struct MaskSlot {
  RectMask* mask;
  RectTransform* rt;
  unsigned pass = 0;
  Rect box;
};

// A graphic of a drawing group, with the canvas groups (innermost first) and masks (innermost
// first) of every object from its own up to the top of the hierarchy.
struct Entry {
  Graphic* graphic;
  RectTransform* rt;
  std::uint32_t linksBegin, linksEnd;
  std::uint32_t masksBegin, masksEnd;
  std::uint32_t node;   // its object's placement node
};

// The world corners of an entry, computed at a version of its placement node.
struct CachedCorners {
  std::array<Vector3, 4> world;
  std::uint64_t version = 0;
};

// An object whose placement the graphics below it depend on: its own local values (and
// rectangle) bit for bit as of the last draw. A graphic's world corners are a function of the
// values of its object and of every object above it, so while none of them changed its corners
// are the ones computed before.
struct PlacementNode {
  const Transform* transform;
  const RectTransform* rect;   // null for a plain transform
  std::int32_t parent;         // index of the node above, -1 at the top
  std::array<float, 14> values{};
  bool known = false;
  bool changed = true;
  std::uint64_t version = 0;   // counts the draws where it or a node above it changed
  // The nodes and entries below it (itself included) end here: a hidden object's are skipped.
  std::uint32_t subtreeEnd = 0, entryEnd = 0;
  unsigned shownPass = 0;   // the last draw pass that found it shown
};

// A rectangle's rect changes only with the rect generation: while it stands still it is the one
// read before. Its local position is asked each time (it answers from its own cache unless it or
// a rectangle moved).
std::array<float, 14> PlacementOf(const PlacementNode& n, bool rectsStill) {
  std::array<float, 14> v = n.values;
  Quaternion q = n.transform->localRotation();
  Vector3 s = n.transform->localScale();
  v[3] = q.x;
  v[4] = q.y;
  v[5] = q.z;
  v[6] = q.w;
  v[7] = s.x;
  v[8] = s.y;
  v[9] = s.z;
  {
    Vector3 p = n.transform->localPosition();
    v[0] = p.x;
    v[1] = p.y;
    v[2] = p.z;
  }
  if (n.rect != nullptr && (!rectsStill || !n.known)) {
    Rect r = n.rect->rect();
    v[10] = r.x;
    v[11] = r.y;
    v[12] = r.width;
    v[13] = r.height;
  }
  return v;
}

struct Group {
  Canvas* canvas;
  Canvas* root;
  int hierarchyIndex;  // the canvas's place in pre-order among the canvases
  std::uint32_t entriesBegin, entriesEnd;
  // Read each frame: a canvas's mode, layer and order change without telling.
  bool worldSpace = false;
  int layer = 0, order = 0;
};

bool DrawsBefore(const Group& a, const Group& b) {
  if (a.worldSpace != b.worldSpace) return a.worldSpace;
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  return a.hierarchyIndex < b.hierarchyIndex;
}

// One thing a camera draws: a sprite renderer or a world canvas's group.
struct WorldEntry {
  int layer, order;
  float distance;
  int creation;
  const SpriteRenderer* sprite;
  const Group* group;
};

// What the layout read from a component with public fields, bit for bit.
struct Watched {
  enum Kind : std::uint8_t { Element, TextKind, ImageKind, RowOrColumn, GridKind, OtherGroup, Fitter };
  const Component* component;
  Kind kind;
  std::array<std::uint32_t, 12> fields;
};

template <class T>
void Put(std::array<std::uint32_t, 12>& out, std::size_t& i, T value) {
  static_assert(sizeof(T) <= sizeof(std::uint32_t));
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof(T));
  out[i++] = bits;
}

void PutGroupBase(const LayoutGroup& g, std::array<std::uint32_t, 12>& out, std::size_t& i) {
  Put(out, i, g.padding.left);
  Put(out, i, g.padding.right);
  Put(out, i, g.padding.top);
  Put(out, i, g.padding.bottom);
  Put(out, i, static_cast<int>(g.childAlignment));
  Put(out, i, g.reverseArrangement);
}

std::array<std::uint32_t, 12> Capture(const Component& c, Watched::Kind kind) {
  std::array<std::uint32_t, 12> out{};
  std::size_t i = 0;
  switch (kind) {
    case Watched::Element: {
      const auto& e = static_cast<const LayoutElement&>(c);
      Put(out, i, e.ignoreLayout);
      for (float v :
           {e.minWidth, e.minHeight, e.preferredWidth, e.preferredHeight, e.flexibleWidth, e.flexibleHeight})
        Put(out, i, v);
      break;
    }
    case Watched::TextKind:
      Put(out, i, static_cast<const Text&>(c).richText);
      break;
    case Watched::ImageKind: {
      const auto& image = static_cast<const Image&>(c);
      if (const auto& s = image.sprite()) {
        Put(out, i, s->rect.width);
        Put(out, i, s->rect.height);
        Put(out, i, s->pixelsPerUnit);
      }
      break;
    }
    case Watched::RowOrColumn: {
      const auto& g = static_cast<const HorizontalOrVerticalLayoutGroup&>(c);
      PutGroupBase(g, out, i);
      Put(out, i, g.spacing);
      Put(out, i, g.childControlWidth);
      Put(out, i, g.childControlHeight);
      Put(out, i, g.childForceExpandWidth);
      Put(out, i, g.childForceExpandHeight);
      break;
    }
    case Watched::GridKind: {
      const auto& g = static_cast<const GridLayoutGroup&>(c);
      PutGroupBase(g, out, i);
      Put(out, i, g.cellSize.x);
      Put(out, i, g.cellSize.y);
      Put(out, i, g.spacing.x);
      Put(out, i, g.spacing.y);
      Put(out, i, static_cast<int>(g.constraint));
      Put(out, i, g.constraintCount);
      break;
    }
    case Watched::OtherGroup:
      PutGroupBase(static_cast<const LayoutGroup&>(c), out, i);
      break;
    case Watched::Fitter: {
      const auto& f = static_cast<const ContentSizeFitter&>(c);
      Put(out, i, static_cast<int>(f.horizontalFit));
      Put(out, i, static_cast<int>(f.verticalFit));
      break;
    }
  }
  return out;
}

bool KindOf(const Component& c, Watched::Kind& kind) {
  if (dynamic_cast<const LayoutElement*>(&c))
    kind = Watched::Element;
  else if (dynamic_cast<const Text*>(&c))
    kind = Watched::TextKind;
  else if (dynamic_cast<const Image*>(&c))
    kind = Watched::ImageKind;
  else if (dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&c))
    kind = Watched::RowOrColumn;
  else if (dynamic_cast<const GridLayoutGroup*>(&c))
    kind = Watched::GridKind;
  else if (dynamic_cast<const LayoutGroup*>(&c))
    kind = Watched::OtherGroup;
  else if (dynamic_cast<const ContentSizeFitter*>(&c))
    kind = Watched::Fitter;
  else
    return false;
  return true;
}

// The lists of one engine's world, kept up to date by what the world tells.
class State final : public WorldObserver, public detail::LayoutReadWatch {
 public:
  // Registries, in creation order.
  std::vector<Canvas*> canvases;
  std::vector<SpriteRenderer*> sprites;  // null where a renderer went, until the next draw
  bool spriteHoles = false;

  // Attaches to the current world and brings the lists up to date; false without a world.
  bool Ensure() {
    World* w = World::Current();
    if (w == nullptr) return false;
    if (observed_ != w) {
      observed_ = w;
      w->AddObserver(this);
      MarkDirty();
    }
    if (structureDirty_) Rebuild(*w);
    return true;
  }

  void Reset() {
    observed_ = nullptr;
    groups_.clear();
    entries_.clear();
    links_.clear();
    maskRefs_.clear();
    masks_.clear();
    rootCanvases_.clear();
    watched_.clear();
    nodes_.clear();
    corners_.clear();
    MarkDirty();
  }

  void MarkDirty() {
    structureDirty_ = true;
    layoutDirty_ = true;
    layoutListsDirty_ = true;
  }

  void OnObjectChanged(GameObject& go) override {
    if (structureDirty_ && layoutDirty_) return;
    if (Concerns(go)) MarkDirty();
  }
  // The lists hold inactive objects under a canvas too, skipped as they are drawn or hit, so a
  // pooled number shown and hidden under the world canvas costs a layout pass, not a collection.
  // A canvas at or below the object changes the groups: that still collects.
  void OnObjectActiveChanged(GameObject& go) override {
    if (structureDirty_) return;
    if (!Concerns(go)) return;
    if (HoldsCanvas(go)) {
      MarkDirty();
    } else if (ControlsLayout(go.transform())) {
      layoutDirty_ = true;
      layoutListsDirty_ = true;
    } else if (InLaidOutGroup(go)) {
      layoutDirty_ = true;
    }
  }
  void OnComponentChanged(Component& c) override {
    if (structureDirty_ && layoutDirty_) return;
    if (dynamic_cast<Canvas*>(&c) != nullptr || Concerns(c.gameObject())) MarkDirty();
  }

  // Per frame: the groups' mode, layer and order, and the groups in drawing order.
  void Evaluate() {
    for (Group& g : groups_) {
      // A group's canvas is its own sorting group, and its mode is its root's.
      g.worldSpace = g.root->ownRenderMode() == RenderMode::WorldSpace;
      g.layer = SortingLayer::NameToID(g.canvas->ownSortingLayerName());
      g.order = g.canvas->ownSortingOrder();
    }
    order_.clear();
    for (std::uint32_t i = 0; i < groups_.size(); ++i) order_.push_back(i);
    StableSort(order_, orderBuffer_,
               [this](std::uint32_t a, std::uint32_t b) { return DrawsBefore(groups_[a], groups_[b]); });
  }

  // The canvas-group alpha and raycast blocking above an entry, as the groups stand now.
  void Inherited(const Entry& e, float& alpha, bool& blocks) const {
    alpha = 1;
    blocks = true;
    bool done = false;
    for (std::uint32_t i = e.linksBegin; i < e.linksEnd; ++i) {
      const GroupLink& link = links_[i];
      if (link.firstOnObject && done) break;
      alpha *= link.group->alpha;
      if (!link.group->blocksRaycasts) blocks = false;
      if (link.group->ignoreParentGroups) done = true;
    }
  }

  void Raycast(Vector2 screen, std::vector<RaycastResult>& out) {
    if (!Ensure()) return;
    Evaluate();
    for (auto k = order_.rbegin(); k != order_.rend(); ++k) {
      const Group& g = groups_[*k];
      if (!g.canvas->receivesEvents()) continue;
      Camera* cam = CameraOfRoot(*g.root);
      if (g.worldSpace && cam == nullptr) continue;
      int depth = 0;
      for (std::uint32_t i = g.entriesBegin; i < g.entriesEnd; ++i)
        if (Shown(*entries_[i].graphic)) ++depth;
      for (std::uint32_t i = g.entriesEnd; i-- > g.entriesBegin;) {
        const Entry& e = entries_[i];
        Graphic& graphic = *e.graphic;
        if (!Shown(graphic)) continue;
        --depth;
        float alpha;
        bool blocks;
        Inherited(e, alpha, blocks);
        if (!graphic.raycastTarget || !blocks || !ReceivesEvents(graphic)) continue;
        Vector3 world;
        if (e.rt == nullptr || !InsideRect(*e.rt, screen, cam, &world)) continue;
        bool masked = false;
        for (std::uint32_t m = e.masksBegin; m < e.masksEnd; ++m) {
          const MaskSlot& slot = masks_[maskRefs_[m]];
          if (slot.rt != nullptr && !InsideRect(*slot.rt, screen, cam, nullptr)) masked = true;
        }
        if (masked) continue;
        RaycastResult hit;
        hit.gameObject = &graphic.gameObject();
        hit.graphic = &graphic;
        hit.canvas = graphic.canvas();
        hit.worldPosition = world;
        hit.screenPosition = screen;
        hit.screenSpace = !g.worldSpace;
        hit.sortingLayer = g.layer;
        hit.sortingOrder = g.order;
        hit.canvasDrawOrder = g.hierarchyIndex;
        hit.depth = depth;
        out.push_back(hit);
      }
    }
  }

  void AppendDrawItems(DrawList& list) {
    if (!Ensure()) return;
    Evaluate();
    ++drawPass_;
    // Parents come before their children in the list, so a change flows down in one pass.
    // The transforms lie all over memory: each is asked for a few nodes ahead of its turn.
    const bool rectsStill = detail::gRectGeneration == placementGeneration_;
    placementGeneration_ = detail::gRectGeneration;
    // A hidden object's subtree is skipped whole: what it holds was not seen in this pass, so
    // it is read again in full once it shows.
    for (std::size_t k = 0; k < nodes_.size(); ++k) {
      if (k + kAhead < nodes_.size()) {
        Prefetch(nodes_[k + kAhead].transform, 3);
      }
      PlacementNode& n = nodes_[k];
      if (!n.transform->gameObject().activeInHierarchy()) {
        n.changed = true;
        k = std::max<std::size_t>(k, n.subtreeEnd) - 1;
        continue;
      }
      n.known = n.known && n.shownPass + 1 == drawPass_;
      n.shownPass = drawPass_;
      std::array<float, 14> now = PlacementOf(n, rectsStill);
      n.changed = !n.known || (n.parent >= 0 && nodes_[static_cast<std::size_t>(n.parent)].changed) ||
                  std::memcmp(now.data(), n.values.data(), sizeof(float) * now.size()) != 0;
      n.values = now;
      n.known = true;
      if (n.changed) ++n.version;
    }
    Camera::AllCameras(cameras_);
    // What the cameras see first: sprites and world canvases sorted together.
    for (Camera* cam : cameras_) {
      if (cam->targetTexture) continue;  // snapshot cameras render on request
      float camZ = cam->transform().position().z;
      worldEntries_.clear();
      for (SpriteRenderer* sr : sprites) {
        if (sr == nullptr || !Live(*sr) || !sr->sprite ||
            (cam->cullingMask & (1 << (sr->gameObject().layer() & 31))) == 0)
          continue;
        worldEntries_.push_back({sr->sortingLayerID(), sr->sortingOrder, sr->transform().position().z - camZ,
                                 sr->GetInstanceID(), sr, nullptr});
      }
      for (std::uint32_t k : order_) {
        const Group& g = groups_[k];
        if (!g.worldSpace || CameraOfRoot(*g.root) != cam) continue;
        worldEntries_.push_back({g.layer, g.order, g.canvas->transform().position().z - camZ,
                                 g.canvas->GetInstanceID(), nullptr, &g});
      }
      StableSort(worldEntries_, worldBuffer_, [](const WorldEntry& a, const WorldEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;  // farther first
        return a.creation < b.creation;
      });
      for (const WorldEntry& e : worldEntries_) {
        if (e.sprite != nullptr)
          AppendSprite(*e.sprite, *cam, list);
        else
          AppendGroup(*e.group, cam, list);
      }
    }
    // Then the screen canvases, on top of everything.
    for (std::uint32_t k : order_)
      if (!groups_[k].worldSpace) AppendGroup(groups_[k], nullptr, list);
  }

  void UpdateCanvases() {
    if (!Ensure()) return;
    for (Canvas* c : rootCanvases_) UiSystem::PlaceRootCanvas(*c);
    if (!layoutDirty_ && detail::gLayoutGeneration == layoutSeen_ && !WatchedChanged()) return;
    // A pass that moves nothing leaves the layout as the next pass would: the passes stop until
    // something the layout reads changes. A pass that moved something runs again next frame.
    layoutDirty_ = false;
    const std::uint64_t before = detail::gLayoutGeneration;
    watched_.clear();
    detail::gLayoutReadWatch = this;
    struct Unwatch {
      ~Unwatch() { detail::gLayoutReadWatch = nullptr; }
    } unwatch;
    // The groups and fitters are collected again only when the objects below the canvases
    // changed; the rest of the time the pass only lays out.
    if (layoutListsDirty_) {
      layoutListsDirty_ = false;
      layoutPasses_.resize(rootCanvases_.size());
      for (std::size_t i = 0; i < rootCanvases_.size(); ++i) {
        layoutPasses_[i].Clear();
        if (RectTransform* rt = rootCanvases_[i]->gameObject().rectTransform()) layoutPasses_[i].Collect(*rt);
      }
    }
    for (detail::LayoutPass& pass : layoutPasses_)
      if (!pass.empty()) pass.Run();
    detail::gLayoutReadWatch = nullptr;
    std::sort(watched_.begin(), watched_.end(),
              [](const Watched& a, const Watched& b) { return a.component < b.component; });
    watched_.erase(std::unique(watched_.begin(), watched_.end(),
                               [](const Watched& a, const Watched& b) { return a.component == b.component; }),
                   watched_.end());
    for (Watched& w : watched_) w.fields = Capture(*w.component, w.kind);
    if (detail::gLayoutGeneration != before) layoutDirty_ = true;
    layoutSeen_ = detail::gLayoutGeneration;
  }

  void Read(const Component& c) override {
    if (!watched_.empty() && watched_.back().component == &c) return;
    Watched w{&c, Watched::Element, {}};
    if (!KindOf(c, w.kind)) return;
    watched_.push_back(w);
  }

 private:
  // Whether a change of the object can change the lists or the layout: it is on or below a
  // canvas, or holds one below it.
  bool Concerns(GameObject& go) const {
    if (canvases.empty()) return false;
    for (Transform* t = &go.transform(); t != nullptr; t = t->parent())
      if (HasCanvas(t->gameObject())) return true;
    if (go.transform().childCount() == 0) return false;
    for (Canvas* c : canvases)
      if (c->attached() && c->transform().IsChildOf(go.transform())) return true;
    return false;
  }

  bool HoldsCanvas(GameObject& go) const {
    for (Canvas* c : canvases)
      if (c->attached() && c->transform().IsChildOf(go.transform())) return true;
    return false;
  }

  // Whether showing or hiding the object can change what a layout pass does: a layout group above
  // it counts its children, and groups and fitters at or below it join or leave the pass. A
  // parent without a group sizes itself without its children, so nothing else reads it.
  static bool InLaidOutGroup(GameObject& go) {
    Transform* p = go.transform().parent();
    return p != nullptr && p->gameObject().GetComponent<LayoutGroup>() != nullptr;
  }
  static bool ControlsLayout(Transform& t) {
    GameObject& go = t.gameObject();
    if (go.GetComponent<LayoutGroup>() != nullptr || go.GetComponent<ContentSizeFitter>() != nullptr)
      return true;
    for (Transform* child : t.children())
      if (ControlsLayout(*child)) return true;
    return false;
  }

  bool WatchedChanged() const {
    for (const Watched& w : watched_)
      if (Capture(*w.component, w.kind) != w.fields) return true;
    return false;
  }

  // Its place in the pre-order over the drawn scenes: the scene's rank, the root's index, then
  // the index among its siblings at each level. False when its scene is not drawn.
  bool KeyOf(GameObject& go, World& world) {
    std::size_t begin = keys_.size();
    Transform* t = &go.transform();
    for (; t->parent() != nullptr; t = t->parent()) {
      const auto& siblings = t->parent()->children();
      auto at = std::find(siblings.begin(), siblings.end(), t);
      keys_.push_back(static_cast<int>(at - siblings.begin()));
    }
    GameObject& root = t->gameObject();
    Scene& scene = root.scene();
    int rank = world.DrawnSceneRank(scene);
    int index = scene.IndexOfRoot(root);
    if (rank < 0 || index < 0) {
      keys_.resize(begin);
      return false;
    }
    keys_.push_back(index);
    keys_.push_back(rank);
    std::reverse(keys_.begin() + static_cast<std::ptrdiff_t>(begin), keys_.end());
    return true;
  }

  struct Keyed {
    GameObject* go;
    std::uint32_t begin, end;
  };

  void Rebuild(World& world) {
    structureDirty_ = false;
    groups_.clear();
    entries_.clear();
    links_.clear();
    maskRefs_.clear();
    masks_.clear();
    rootCanvases_.clear();
    nodes_.clear();
    corners_.clear();
    // The live objects with canvases, in pre-order (a live object's ancestors are all live).
    keyed_.clear();
    keys_.clear();
    for (Canvas* c : canvases) {
      if (!c->attached()) continue;
      GameObject& go = c->gameObject();
      if (!go.isAlive() || !Live(go)) continue;
      std::size_t begin = keys_.size();
      if (KeyOf(go, world))
        keyed_.push_back({&go, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(keys_.size())});
    }
    std::sort(keyed_.begin(), keyed_.end(), [this](const Keyed& a, const Keyed& b) {
      return std::lexicographical_compare(keys_.begin() + a.begin, keys_.begin() + a.end,
                                          keys_.begin() + b.begin, keys_.begin() + b.end);
    });
    keyed_.erase(std::unique(keyed_.begin(), keyed_.end(),
                             [](const Keyed& a, const Keyed& b) { return a.go == b.go; }),
                 keyed_.end());
    for (std::size_t i = 0; i < keyed_.size(); ++i) {
      GameObject& go = *keyed_[i].go;
      Canvas* c = UiSystem::FirstEnabledCanvasOn(go, true);
      if (c != nullptr && &c->sortingGroup() == c) {
        Group g{c, c->rootCanvas(), static_cast<int>(i), static_cast<std::uint32_t>(entries_.size()), 0};
        CollectGroup(*c);
        g.entriesEnd = static_cast<std::uint32_t>(entries_.size());
        groups_.push_back(g);
      }
      go.ForEachComponent<Canvas>([&](Canvas& k) {
        if (Live(k) && k.isRootCanvas()) rootCanvases_.push_back(&k);
      });
    }
  }

  // Appends the enabled canvas groups and masks of one object to the path.
  void PushLevel(GameObject& go) {
    bool first = true;
    go.ForEachComponent<CanvasGroup>([&](CanvasGroup& g) {
      if (!g.enabled()) return;
      pathLinks_.push_back({&g, first});
      first = false;
    });
    go.ForEachComponent<RectMask>([&](RectMask& m) {
      if (!m.enabled()) return;
      pathMasks_.push_back(static_cast<std::uint32_t>(masks_.size()));
      masks_.push_back({&m, m.gameObject().rectTransform()});
    });
  }

  void CollectGroup(Canvas& canvas) {
    // The objects above the canvas: their groups and masks count for every graphic of it.
    pathLinks_.clear();
    pathMasks_.clear();
    levels_.clear();
    aboveLinks_.clear();
    aboveMasks_.clear();
    above_.clear();
    for (Transform* p = canvas.transform().parent(); p != nullptr; p = p->parent()) {
      above_.push_back(p);
      std::size_t l = pathLinks_.size(), m = pathMasks_.size();
      PushLevel(p->gameObject());
      aboveLinks_.insert(aboveLinks_.end(), pathLinks_.begin() + static_cast<std::ptrdiff_t>(l),
                         pathLinks_.end());
      aboveMasks_.insert(aboveMasks_.end(), pathMasks_.begin() + static_cast<std::ptrdiff_t>(m),
                         pathMasks_.end());
    }
    pathLinks_.clear();
    pathMasks_.clear();
    std::int32_t parent = -1;
    const std::size_t chainBegin = nodes_.size();
    for (auto p = above_.rbegin(); p != above_.rend(); ++p) parent = AddNode(**p, parent);
    const std::size_t chainEnd = nodes_.size();
    Visit(canvas.transform(), canvas, parent);
    // Everything of the group lies below each object above its canvas.
    for (std::size_t k = chainBegin; k < chainEnd; ++k) {
      nodes_[k].subtreeEnd = static_cast<std::uint32_t>(nodes_.size());
      nodes_[k].entryEnd = static_cast<std::uint32_t>(entries_.size());
    }
  }

  std::int32_t AddNode(const Transform& t, std::int32_t parent) {
    nodes_.push_back({&t, dynamic_cast<const RectTransform*>(&t), parent});
    return static_cast<std::int32_t>(nodes_.size() - 1);
  }

  void Visit(Transform& t, Canvas& groupCanvas, std::int32_t parentNode) {
    GameObject& go = t.gameObject();
    if (go.markedForDestroy()) return;
    if (Canvas* c = UiSystem::FirstEnabledCanvasOn(go, true);
        c != nullptr && c != &groupCanvas && c->overrideSorting())
      return;
    std::int32_t node = AddNode(t, parentNode);
    levels_.push_back(
        {static_cast<std::uint32_t>(pathLinks_.size()), static_cast<std::uint32_t>(pathMasks_.size())});
    PushLevel(go);
    go.ForEachComponent<Graphic>([&](Graphic& g) {
      if (!g.enabled() || g.markedForDestroy()) return;
      Entry e{&g,
              go.rectTransform(),
              static_cast<std::uint32_t>(links_.size()),
              0,
              static_cast<std::uint32_t>(maskRefs_.size()),
              0,
              static_cast<std::uint32_t>(node)};
      // Innermost first: this object, its parent, ... up to the canvas, then the ones above it.
      for (std::size_t d = levels_.size(); d-- > 0;) {
        std::uint32_t end =
            d + 1 < levels_.size() ? levels_[d + 1].links : static_cast<std::uint32_t>(pathLinks_.size());
        links_.insert(links_.end(), pathLinks_.begin() + levels_[d].links, pathLinks_.begin() + end);
        std::uint32_t mend =
            d + 1 < levels_.size() ? levels_[d + 1].masks : static_cast<std::uint32_t>(pathMasks_.size());
        maskRefs_.insert(maskRefs_.end(), pathMasks_.begin() + levels_[d].masks, pathMasks_.begin() + mend);
      }
      links_.insert(links_.end(), aboveLinks_.begin(), aboveLinks_.end());
      maskRefs_.insert(maskRefs_.end(), aboveMasks_.begin(), aboveMasks_.end());
      e.linksEnd = static_cast<std::uint32_t>(links_.size());
      e.masksEnd = static_cast<std::uint32_t>(maskRefs_.size());
      entries_.push_back(e);
      corners_.emplace_back();
    });
    for (Transform* child : t.children()) Visit(*child, groupCanvas, node);
    nodes_[static_cast<std::size_t>(node)].subtreeEnd = static_cast<std::uint32_t>(nodes_.size());
    nodes_[static_cast<std::size_t>(node)].entryEnd = static_cast<std::uint32_t>(entries_.size());
    pathLinks_.resize(levels_.back().links);
    pathMasks_.resize(levels_.back().masks);
    levels_.pop_back();
  }

  void AppendGroup(const Group& g, Camera* cam, DrawList& list) {
    for (std::uint32_t i = g.entriesBegin; i < g.entriesEnd; ++i) {
      // The graphics and their objects lie all over memory: each is asked for ahead of its turn.
      if (i + kAhead < g.entriesEnd) Prefetch(entries_[i + kAhead].graphic, 4);
      if (i + kAhead / 2 < g.entriesEnd) __builtin_prefetch(&entries_[i + kAhead / 2].graphic->gameObject());
      const Entry& e = entries_[i];
      if (nodes_[e.node].shownPass != drawPass_) {
        // Hidden this pass (the placement walk skipped it): so is everything below the highest
        // hidden object above it, whose entries are passed over at once.
        std::uint32_t top = e.node;
        for (std::int32_t p = nodes_[top].parent;
             p >= 0 && nodes_[static_cast<std::size_t>(p)].shownPass != drawPass_;
             p = nodes_[static_cast<std::size_t>(p)].parent)
          top = static_cast<std::uint32_t>(p);
        i = std::max(i, std::min(nodes_[top].entryEnd, g.entriesEnd) - 1);
        continue;
      }
      const Graphic& graphic = *e.graphic;
      if (e.rt == nullptr || graphic.hiddenByToggle() || !Shown(graphic)) continue;
      DrawItem& item = list.AddKeepingRuns();
      CachedCorners& cached = corners_[i];
      if (cached.version != nodes_[e.node].version) {
        e.rt->GetWorldCorners(cached.world);
        cached.version = nodes_[e.node].version;
      }
      for (size_t c = 0; c < 4; ++c) item.corners[c] = ToScreen(cam, cached.world[c]);
      float alpha;
      bool blocks;
      Inherited(e, alpha, blocks);
      Color color = graphic.color();
      color.a *= alpha;
      item.color = color;
      item.sortingLayer = g.layer;
      item.sortingOrder = g.order;
      item.objectName = graphic.gameObject().name();
      bool clippedAway = false;
      for (std::uint32_t m = e.masksBegin; m < e.masksEnd; ++m) {
        MaskSlot& slot = masks_[maskRefs_[m]];
        if (slot.rt == nullptr) continue;
        if (slot.pass != drawPass_) {
          slot.box = ScreenBox(*slot.rt, cam);
          slot.pass = drawPass_;
        }
        Rect box = slot.box;
        if (item.clip) {
          const Rect& o = *item.clip;
          box = Rect::MinMaxRect(std::fmax(o.xMin(), box.xMin()), std::fmax(o.yMin(), box.yMin()),
                                 std::fmin(o.xMax(), box.xMax()), std::fmin(o.yMax(), box.yMax()));
        }
        if (box.width <= 0 || box.height <= 0) clippedAway = true;
        item.clip = box;
      }
      if (clippedAway || !graphic.FillDrawItem(item)) {
        list.pop_back();
        continue;
      }
      if (item.kind != DrawItem::Label) item.runs.clear();
    }
  }

  static void AppendSprite(const SpriteRenderer& sr, const Camera& cam, DrawList& list) {
    Bounds b = sr.bounds();
    Vector3 lo = b.min(), hi = b.max();
    DrawItem& item = list.Add();
    const Vector3 corners[4] = {
        {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}};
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
  }

  struct Level {
    std::uint32_t links, masks;
  };

  World* observed_ = nullptr;
  bool structureDirty_ = true;
  bool layoutDirty_ = true;
  bool layoutListsDirty_ = true;   // the layout passes below must be collected again
  std::vector<detail::LayoutPass> layoutPasses_;   // one per root canvas, in its order
  std::uint64_t layoutSeen_ = 0;   // the layout generation after the last pass
  std::uint64_t placementGeneration_ = 0;   // the rect generation at the last draw
  unsigned drawPass_ = 0;
  // The lists.
  std::vector<Group> groups_;
  std::vector<Entry> entries_;
  std::vector<GroupLink> links_;
  std::vector<std::uint32_t> maskRefs_;
  std::vector<MaskSlot> masks_;
  std::vector<Canvas*> rootCanvases_;
  std::vector<Watched> watched_;
  std::vector<PlacementNode> nodes_;
  std::vector<CachedCorners> corners_;   // one per entry
  // Kept between frames so that the passes allocate nothing.
  std::vector<std::uint32_t> order_, orderBuffer_;
  std::vector<Camera*> cameras_;
  std::vector<WorldEntry> worldEntries_, worldBuffer_;
  std::vector<Keyed> keyed_;
  std::vector<int> keys_;
  std::vector<GroupLink> pathLinks_, aboveLinks_;
  std::vector<std::uint32_t> pathMasks_, aboveMasks_;
  std::vector<Level> levels_;
  std::vector<Transform*> above_;
};

State& TheState() {
  static State* state = [] {
    auto* s = new State();  // never destroyed: components may go after static destruction began
    Engine::OnReset([s] { s->Reset(); });
    return s;
  }();
  return *state;
}

Engine* gHookedEngine = nullptr;

}  // namespace

void UiSystem::Raycast(Vector2 screen, std::vector<RaycastResult>& out) {
  TheState().Raycast(screen, out);
}

void UiSystem::AppendDrawItems(DrawList& list) {
  State& s = TheState();
  if (s.spriteHoles) {
    std::erase(s.sprites, nullptr);
    for (std::size_t i = 0; i < s.sprites.size(); ++i) s.sprites[i]->drawSlot_ = i;
    s.spriteHoles = false;
  }
  s.AppendDrawItems(list);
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
  TheState().UpdateCanvases();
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
  TheState().MarkDirty();
  engine->eventSystem().AddRaycaster(&raycaster);
  engine->AddFrameHook(FramePhase::CanvasUpdate, [] { UpdateCanvases(); });
  engine->AddFrameHook(FramePhase::Render, [engine] { AppendDrawItems(engine->drawList()); });
}

Camera* UiSystem::EventCameraFor(const Transform& transform) {
  for (const Transform* t = &transform; t != nullptr; t = t->parent())
    if (Canvas* c = FirstEnabledCanvasOn(t->gameObject(), true)) return CameraOfRoot(*c->rootCanvas());
  return nullptr;
}

Canvas* UiSystem::FirstEnabledCanvasOn(const GameObject& go, bool skipMarked) {
  Canvas* found = nullptr;
  go.ForEachComponent<Canvas>([&](Canvas& c) {
    if (found == nullptr && c.enabled() && !(skipMarked && c.markedForDestroy())) found = &c;
  });
  return found;
}

void UiSystem::CanvasCreated(Canvas& canvas) {
  State& s = TheState();
  s.canvases.push_back(&canvas);
  s.MarkDirty();
}

void UiSystem::CanvasGone(Canvas& canvas) {
  State& s = TheState();
  std::erase(s.canvases, &canvas);
  s.MarkDirty();
}

void UiSystem::SpriteCreated(SpriteRenderer& renderer) {
  State& s = TheState();
  renderer.drawSlot_ = s.sprites.size();
  s.sprites.push_back(&renderer);
}

void UiSystem::SpriteGone(SpriteRenderer& renderer) {
  State& s = TheState();
  if (renderer.drawSlot_ < s.sprites.size() && s.sprites[renderer.drawSlot_] == &renderer) {
    s.sprites[renderer.drawSlot_] = nullptr;
    s.spriteHoles = true;
  }
}

void UiSystem::CanvasesChanged() {
  TheState().MarkDirty();
}

}  // namespace engine::ui
