// The UI pass keeps its lists of canvases, groups and graphics as objects and components change
// instead of walking the world every frame. These tests change the scene between frames and
// inside frames (in Update, in OnEnable, in LateUpdate) and compare the drawn items and the hits
// with a walk of every object made from scratch afterwards, the way each frame used to find them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/RaycastResult.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::testing::Harness;

namespace {

// ---- The walk over every object, as the pass did it each frame ----

struct WalkEntry {
  // A graphic with what it inherits from its ancestors: the product of the group alphas, whether
  // pointer hits stay allowed, and the enabled masks from the innermost outwards.
  Graphic* graphic;
  float alpha = 1;
  bool blocks = true;
  std::vector<RectMask*> masks;
};
// A canvas that heads its own sorting group, with the graphics drawn for it in hierarchy order.
// The index is the canvas object's place in the walk and settles ties of layer and order.
struct WalkGroup {
  Canvas* canvas;
  int layer, order, index;
  std::vector<WalkEntry> entries;
};

// An object marked for destruction counts as gone even while it still reports itself active, so a
// Destroy made in Update already removes it from the walk of that frame.
bool LiveObject(const GameObject& go) {
  return go.activeInHierarchy() && !go.markedForDestroy();
}
bool LiveComponent(const Component& c) {
  return c.isActiveAndEnabled() && !c.markedForDestroy();
}

// Takes the first canvas on the object that is enabled and not marked, so a disabled canvas does
// not hide a working one beside it.
Canvas* EnabledCanvasOn(const GameObject& go) {
  for (Canvas* c : go.GetComponents<Canvas>())
    if (c->enabled() && !c->markedForDestroy()) return c;
  return nullptr;
}

void Inherit(Transform& t, WalkEntry& e) {
  bool groupsDone = false;
  for (Transform* p = &t; p != nullptr; p = p->parent()) {
    if (!groupsDone) {
      for (CanvasGroup* g : p->gameObject().GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        e.alpha *= g->alpha;
        if (!g->blocksRaycasts) e.blocks = false;
        // The flag is tested once per object, before this loop, so the other groups on the same
        // object still apply and the groups on its ancestors do not.
        if (g->ignoreParentGroups) groupsDone = true;
      }
    }
    // Masks are gathered outside the test of groupsDone: ignoring parent groups frees a graphic
    // from their alpha, not from being clipped.
    for (RectMask* m : p->gameObject().GetComponents<RectMask>())
      if (m->enabled()) e.masks.push_back(m);
  }
}

// Adds an object's own graphics before those of its children, so a parent draws beneath its
// children and earlier siblings beneath later ones. A dead object ends the descent, and its whole
// subtree is left out.
void CollectGraphics(Transform& t, Canvas& groupCanvas, std::vector<WalkEntry>& out) {
  GameObject& go = t.gameObject();
  if (!LiveObject(go)) return;
  // A nested canvas that overrides sorting heads a group of its own, so its subtree is left to
  // that group. The comparison with groupCanvas lets the walk start on such a canvas without
  // stopping at once. A nested canvas without the override stays in this group.
  if (Canvas* c = EnabledCanvasOn(go); c != nullptr && c != &groupCanvas && c->overrideSorting()) return;
  for (Graphic* g : go.GetComponents<Graphic>()) {
    if (!LiveComponent(*g)) continue;
    WalkEntry e{g};
    Inherit(t, e);
    out.push_back(e);
  }
  for (Transform* child : t.children()) CollectGraphics(*child, groupCanvas, out);
}

// Visits live objects parents first and records a group wherever a canvas is its own sorting
// group. The index is passed by reference, so it keeps counting across siblings, roots and scenes,
// and no two groups share a value.
void WalkCanvases(Transform& t, int& index, std::vector<WalkGroup>& groups) {
  GameObject& go = t.gameObject();
  if (!LiveObject(go)) return;
  if (Canvas* c = EnabledCanvasOn(go); c != nullptr && &c->sortingGroup() == c) {
    WalkGroup g{c, SortingLayer::NameToID(c->sortingLayerName()), c->sortingOrder(), index, {}};
    CollectGraphics(t, *c, g.entries);
    groups.push_back(g);
  }
  // Counts live objects with or without a canvas. It moves on before the children are visited, so
  // a nested canvas has a higher index than the one around it.
  ++index;
  for (Transform* child : t.children()) WalkCanvases(*child, index, groups);
}

// Screen canvases only: the scenes of these tests have no world-space canvas.
std::vector<WalkGroup> WalkGroups() {
  World& world = *World::Current();
  // The persistent scene is walked first, so at equal layer and order its canvases draw beneath
  // those of the loaded scenes.
  std::vector<Scene*> scenes{&world.persistentScene()};
  for (Scene* s : world.loadedScenes()) scenes.push_back(s);
  std::vector<WalkGroup> groups;
  int index = 0;
  for (Scene* s : scenes)
    for (GameObject* root : s->GetRootGameObjects()) WalkCanvases(root->transform(), index, groups);
  // Sorts from back to front: by layer, then order, then place in the walk. In one layer, a canvas
  // of order 10 at index 3 comes after one of order 0 at index 8.
  std::stable_sort(groups.begin(), groups.end(), [](const WalkGroup& a, const WalkGroup& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });
  return groups;
}

// The upright box around the four projected corners. For a rotated rectangle it is larger than the
// rectangle itself, which is why hits are tested with Inside instead.
Rect ScreenBox(const RectTransform& rt) {
  std::array<Vector3, 4> corners;
  rt.GetWorldCorners(corners);
  Vector2 lo = RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]), hi = lo;
  for (const Vector3& c : corners) {
    Vector2 p = RectTransformUtility::WorldToScreenPoint(nullptr, c);
    lo = Vector2::Min(lo, p);
    hi = Vector2::Max(hi, p);
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// The part of a drawn item that both sides can state. Floats are compared exactly, so an alpha or
// a clip edge that differs by a rounding step fails the comparison.
struct Drawn {
  std::string name;
  float alpha;
  std::optional<Rect> clip;
  bool operator==(const Drawn& o) const {
    if (name != o.name || alpha != o.alpha || clip.has_value() != o.clip.has_value()) return false;
    return !clip || (clip->x == o.clip->x && clip->y == o.clip->y && clip->width == o.clip->width &&
                     clip->height == o.clip->height);
  }
};

// Lets the test library print both lists in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Drawn& d) {
  os << d.name << " a=" << d.alpha;
  if (d.clip)
    os << " clip=(" << d.clip->x << "," << d.clip->y << "," << d.clip->width << "," << d.clip->height << ")";
  return os;
}

// What the walk draws (plain images: nothing of theirs refuses to draw).
std::vector<Drawn> WalkDrawn() {
  std::vector<Drawn> out;
  for (const WalkGroup& g : WalkGroups()) {
    for (const WalkEntry& e : g.entries) {
      RectTransform* rt = e.graphic->gameObject().rectTransform();
      // Such a graphic is dropped here and not in CollectGraphics, so it keeps its place among the
      // entries and still counts towards the depths in WalkHits.
      if (rt == nullptr || e.graphic->hiddenByToggle()) continue;
      Drawn d{e.graphic->gameObject().name(), e.graphic->color().a * e.alpha, std::nullopt};
      bool clippedAway = false;
      for (RectMask* m : e.masks) {
        Rect box = ScreenBox(*m->gameObject().rectTransform());
        // From the second mask on, the box is cut to its overlap with the clip so far. The x
        // ranges 0 to 100 and 60 to 200 leave 60 to 100, while 0 to 100 and 150 to 200 give 150 to
        // 100, a width of -50, and the graphic is dropped.
        if (d.clip) {
          const Rect& o = *d.clip;
          box = Rect::MinMaxRect(std::fmax(o.xMin(), box.xMin()), std::fmax(o.yMin(), box.yMin()),
                                 std::fmin(o.xMax(), box.xMax()), std::fmin(o.yMax(), box.yMax()));
        }
        if (box.width <= 0 || box.height <= 0) clippedAway = true;
        d.clip = box;
      }
      if (!clippedAway) out.push_back(d);
    }
  }
  return out;
}

// Cuts the engine's items down to the fields of Drawn, in list order, so that they can be compared
// with WalkDrawn.
std::vector<Drawn> DrawnBy(const DrawList& list) {
  std::vector<Drawn> out;
  for (const DrawItem& item : list) out.push_back({item.objectName, item.color.a, item.clip});
  return out;
}

// Takes the screen point into the rectangle's own space and tests it there, so a rotated rectangle
// is hit by its true shape. A point that cannot be projected onto the rectangle's plane is
// outside.
bool Inside(const RectTransform& rt, Vector2 screen) {
  Vector3 w;
  if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screen, nullptr, w)) return false;
  return rt.rect().Contains(rt.InverseTransformPoint(w).xy());
}

// What the walk hits, ordered as the event system orders hits.
std::vector<const GameObject*> WalkHits(Vector2 screen) {
  std::vector<RaycastResult> hits;
  auto groups = WalkGroups();
  for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
    if (!g->canvas->receivesEvents()) continue;
    // Depth is the entry's place in the group, counted down from the end: three entries get 2, 1
    // and 0. The decrement comes before the skips below, so a graphic that takes no hit still uses
    // up its number.
    int depth = static_cast<int>(g->entries.size());
    for (auto e = g->entries.rbegin(); e != g->entries.rend(); ++e) {
      --depth;
      Graphic& graphic = *e->graphic;
      // Any enabled canvas on the way to the root can refuse events for the graphic, including a
      // nested one that heads no group. The test on the group's canvas above does not cover those.
      bool receives = true;
      for (Transform* t = &graphic.transform(); t != nullptr; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
          if (c->enabled() && !c->receivesEvents()) receives = false;
      if (!graphic.raycastTarget || !e->blocks || !receives) continue;
      RectTransform* rt = graphic.gameObject().rectTransform();
      if (rt == nullptr || !Inside(*rt, screen)) continue;
      bool masked = false;
      // The point must lie inside all the masks, each tested by its own shape.
      for (RectMask* m : e->masks)
        if (!Inside(*m->gameObject().rectTransform(), screen)) masked = true;
      if (masked) continue;
      RaycastResult hit;
      hit.gameObject = &graphic.gameObject();
      hit.sortingLayer = g->layer;
      hit.sortingOrder = g->order;
      hit.canvasDrawOrder = g->index;
      hit.depth = depth;
      hits.push_back(hit);
    }
  }
  // The drawing order reversed, so the topmost hit comes first. Depth decides between graphics of
  // the same canvas group.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.canvasDrawOrder != b.canvasDrawOrder) return a.canvasDrawOrder > b.canvasDrawOrder;
    return a.depth > b.depth;
  });
  std::vector<const GameObject*> out;
  for (const auto& h : hits) out.push_back(h.gameObject);
  return out;
}

std::vector<const GameObject*> HitObjects(const Harness& h, Vector2 screen) {
  std::vector<const GameObject*> out;
  for (const auto& hit : h.HitsAt(screen)) out.push_back(hit.gameObject);
  return out;
}

// Runs a function in the update phase of every frame (once set).
class Hook : public Component {
 public:
  // Each function runs once. The exchange empties the field before the call, so a function may set
  // a new one for a later frame without having it wiped on return.
  std::function<void()> update, lateUpdate;
  void Update() override {
    if (auto f = std::exchange(update, nullptr)) f();
  }
  void LateUpdate() override {
    if (auto f = std::exchange(lateUpdate, nullptr)) f();
  }
};

// Makes a drawn child of its own object when it is enabled.
class SpawnsOnEnable : public Component {
 public:
  // Runs at each enabling, so switching the object off and on adds another child, made while the
  // activation is still under way.
  void OnEnable() override {
    // The counter is raised before use, so the first child is named Spawned1, the name a test
    // below looks for.
    GameObject& child = *GameObject::CreateUI("Spawned" + std::to_string(++count_), &transform());
    Place(*child.rectTransform(), {300, 300}, {120, 120});
    child.AddComponent<Image>();
  }

 private:
  int count_ = 0;
};

// ---- A random scene and random changes ----

class RandomScene {
 public:
  // Two canvases share a plain parent object and two are roots, the last of them in the Popup
  // layer. Orders are 0, 10 or 20, so ties are common and the place in the hierarchy often
  // decides.
  explicit RandomScene(std::uint32_t seed) : rng_(seed) {
    // The hook's object is not put in objects_, so no random change can disable or destroy it and
    // lose the changes planned for the next frame.
    hook_ = &GameObject::Create("Hooks")->AddComponent<Hook>();
    GameObject& uiRoot = *GameObject::Create("UIRoot");
    for (int c = 0; c < 4; ++c) {
      Transform* parent = c < 2 ? &uiRoot.transform() : nullptr;
      Canvas& canvas =
          MakeCanvas("Canvas" + std::to_string(c), c == 3 ? "Popup" : "Default", Pick(3) * 10, parent);
      objects_.emplace_back(&canvas.gameObject());
      Fill(canvas.transform(), 0);
    }
  }

  // One random change of the scene.
  void Change() {
    // Many picks change nothing, for example toggling a component the object lacks. The steps vary
    // in effect, but the sequence for a given seed stays repeatable.
    GameObject* go = AnyObject();
    if (go == nullptr) return;
    switch (Pick(14)) {
      case 0:
        // Flips the object's own flag. Under an inactive ancestor this shows nothing now, but it
        // decides what appears when the ancestor returns.
        go->SetActive(!go->activeSelf());
        break;
      case 1:
        Toggle<Graphic>(*go);
        break;
      case 2:
        Toggle<CanvasGroup>(*go);
        break;
      case 3:
        Toggle<RectMask>(*go);
        break;
      case 4:
        Toggle<Canvas>(*go);
        break;
      case 5:
        // Roots are spared here and in the move below, so the two root canvases last for the whole
        // run and there is always an object to pick.
        if (go->transform().parent() != nullptr) engine::Destroy(go);
        break;
      case 6:
        // Depth 3 is the limit at which AddObject stops filling, so this adds one object without
        // descendants.
        AddObject(go->transform(), 3);
        break;
      case 7: {
        GameObject* to = AnyObject();
        // Moving an object below itself would make a cycle, so a target inside its own subtree is
        // refused.
        if (to != nullptr && !to->transform().IsChildOf(go->transform()) &&
            go->transform().parent() != nullptr)
          go->transform().SetParent(&to->transform(), Pick(2) == 0);
        break;
      }
      case 8:
        go->transform().SetSiblingIndex(Pick(4));
        break;
      case 9:
        if (Canvas* c = go->GetComponent<Canvas>()) {
          // Flipping the override splits a nested canvas into a group of its own or returns it to
          // the group around it. A changed order may then move that group past others.
          c->overrideSorting(!c->overrideSorting());
          c->sortingOrder(Pick(3) * 10);
        }
        break;
      case 10:
        if (CanvasGroup* g = go->GetComponent<CanvasGroup>()) {
          // Quarters are exact as floats, so the engine and the walk get the same product
          // whichever order they multiply in, and the exact comparison of alphas holds.
          g->alpha = static_cast<float>(Pick(5)) / 4;
          g->blocksRaycasts = Pick(2) == 0;
          g->ignoreParentGroups = Pick(3) == 0;
        }
        break;
      case 11:
        if (Graphic* g = go->GetComponent<Graphic>()) {
          // From 0.25 to 1 and never 0, so a graphic's own colour never makes it fully
          // transparent.
          g->color(Color(1, 1, 1, static_cast<float>(Pick(4) + 1) / 4));
          g->raycastTarget = Pick(4) != 0;
          g->hiddenByToggle(Pick(5) == 0);
        }
        break;
      case 12:
        AddPart(*go);
        break;
      case 13:
        if (go->rectTransform() != nullptr) Place(*go->rectTransform(), RandomPoint(), {Size(), Size()});
        break;
    }
  }

  // Changes made in the update or late-update phase of the next frame.
  void ChangeInsideNextFrame(int count) {
    // The function holds this object, so the scene must still exist when the next frame runs. The
    // count is copied. Late update makes one change even when the count is 0.
    hook_->update = [this, count] {
      for (int i = 0; i < count; ++i) Change();
    };
    hook_->lateUpdate = [this] { Change(); };
  }

  // Whole coordinates from 0 to 1079 across and 0 to 1919 up or down, used both to place objects
  // and to probe for hits.
  Vector2 RandomPoint() { return {static_cast<float>(Pick(1080)), static_cast<float>(Pick(1920))}; }

 private:
  // The distribution includes both ends, hence n - 1: Pick(4) gives 0 to 3. It needs n of at least
  // 1.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  float Size() { return static_cast<float>(100 + Pick(600)); }

  GameObject* AnyObject() {
    // References to destroyed objects test false and are dropped before the pick, so the index
    // always falls on an object that can be used. Children made by SpawnsOnEnable are not listed
    // and change only through their ancestors.
    std::erase_if(objects_, [](const Ref<GameObject>& r) { return !r; });
    if (objects_.empty()) return nullptr;
    return objects_[static_cast<std::size_t>(Pick(static_cast<int>(objects_.size())))].get();
  }

  // Acts on the component that GetComponent returns and does nothing if there is none.
  template <class T>
  void Toggle(GameObject& go) {
    if (T* c = go.GetComponent<T>()) c->enabled(!c->enabled());
  }

  void AddPart(GameObject& go) {
    switch (Pick(5)) {
      case 0:
        go.AddComponent<CanvasGroup>().alpha = 0.5f;
        break;
      case 1:
        if (go.rectTransform() != nullptr) go.AddComponent<RectMask>();
        break;
      case 2: {
        Canvas& c = go.AddComponent<Canvas>();
        c.overrideSorting(Pick(2) == 0);
        // Orders 5, 15 and 25 fall between the 0, 10 and 20 used elsewhere, so a new overriding
        // canvas can slip in between existing groups.
        c.sortingOrder(Pick(3) * 10 + 5);
        break;
      }
      case 3:
        go.AddComponent<SpawnsOnEnable>();
        break;
      case 4:
        // Adds an image only where there is no graphic yet, unlike the groups, masks and canvases
        // above, which are added without looking for one already there.
        if (go.rectTransform() != nullptr && go.GetComponent<Graphic>() == nullptr) go.AddComponent<Image>();
        break;
    }
  }

  // Makes an object with a random set of parts and, below the depth limit, a random subtree. It is
  // listed before its children are made, so parents come before their descendants in objects_.
  GameObject& AddObject(Transform& parent, int depth) {
    GameObject& go = *GameObject::CreateUI("Obj" + std::to_string(++made_), &parent);
    objects_.emplace_back(&go);
    Place(*go.rectTransform(), RandomPoint(), {Size(), Size()});
    if (Pick(4) != 0) go.AddComponent<Image>().color(Color(1, 1, 1, static_cast<float>(Pick(4) + 1) / 4));
    if (Pick(6) == 0) go.AddComponent<CanvasGroup>().alpha = static_cast<float>(Pick(4) + 1) / 4;
    if (Pick(8) == 0) go.AddComponent<RectMask>();
    if (Pick(10) == 0) {
      Canvas& c = go.AddComponent<Canvas>();
      c.overrideSorting(Pick(2) == 0);
      c.sortingOrder(Pick(3) * 10);
    }
    // Deactivated before its children are made, so these are created under an inactive parent and
    // first appear if a later change shows it.
    if (Pick(10) == 0) go.SetActive(false);
    // The filling of a canvas starts at depth 0 and stops after depth 3. With at most three
    // children each, a canvas starts with no more than 3 + 9 + 27 + 81 = 120 objects.
    if (depth < 3) Fill(go.transform(), depth + 1);
    return go;
  }

  void Fill(Transform& parent, int depth) {
    int n = Pick(4);
    for (int i = 0; i < n; ++i) AddObject(parent, depth);
  }

  std::mt19937 rng_;
  Hook* hook_ = nullptr;
  std::vector<Ref<GameObject>> objects_;
  int made_ = 0;
};

// Must be called straight after a step, before the scene changes again, because the walk reads the
// scene as it is now and the draw list holds the last frame. The probe points come from the
// scene's generator, so adding or removing one alters the changes that follow. A failed ASSERT
// leaves this helper but not the calling test.
void ExpectSameAsTheWalk(Harness& h, RandomScene& scene, const std::string& where) {
  ASSERT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn()) << where;
  for (int i = 0; i < 4; ++i) {
    Vector2 p = scene.RandomPoint();
    ASSERT_EQ(HitObjects(h, p), WalkHits(p)) << where << " at (" << p.x << ", " << p.y << ")";
  }
}

}  // namespace

TEST(UiListsTest, RandomChangesBetweenAndInsideFramesDrawAndHitAsAWalkWould) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    Harness h;
    RandomScene scene(seed);
    h.Step();
    ExpectSameAsTheWalk(h, scene, "seed " + std::to_string(seed) + " at start");
    for (int step = 0; step < 60; ++step) {
      // The two cycles of 3 and 4 mix the phases differently from step to step. Step 5 makes two
      // changes before the frame, one in Update and one in LateUpdate, while step 0 makes just the
      // late one.
      for (int i = step % 3; i > 0; --i) scene.Change();
      scene.ChangeInsideNextFrame(step % 4);
      h.Step();
      ExpectSameAsTheWalk(h, scene, "seed " + std::to_string(seed) + " step " + std::to_string(step));
      // A frame where nothing changes draws the same again.
      if (step % 10 == 9) {
        // The hooks have emptied themselves by now, so the extra frame runs with no change
        // planned.
        auto before = DrawnBy(h.lastDrawList());
        h.Step();
        ASSERT_EQ(DrawnBy(h.lastDrawList()), before);
      }
    }
    EXPECT_EQ(h.CountLogs(LogType::Error), 0);
  }
}

TEST(UiListsTest, ChangesMadeInsideAFrameShowInThatFrame) {
  Harness h;
  Canvas& low = MakeCanvas("Low", "Default", 0);
  Canvas& high = MakeCanvas("High", "Default", 10);
  Image& a = MakeGraphic("A", low);
  Image& b = MakeGraphic("B", low);
  MakeGraphic("C", high);
  Hook& hook = GameObject::Create("Hooks")->AddComponent<Hook>();
  h.Step();
  ASSERT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn());

  // Sibling order changed in Update.
  hook.update = [&] { b.transform().SetAsFirstSibling(); };
  h.Step();
  // Low has the lower order and so draws first, which puts its first child at the head of the
  // whole list.
  EXPECT_EQ(h.lastDrawList()[0].objectName, "B");
  EXPECT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn());

  // Moved to the other canvas in LateUpdate: drawn with it, on top.
  hook.lateUpdate = [&] { a.transform().SetParent(&high.transform(), false); };
  h.Step();
  // The moved image joins High as its last child, behind C, and High has the higher order.
  EXPECT_EQ(h.lastDrawList().back().objectName, "A");
  EXPECT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn());

  // Created in Update, and created by an OnEnable run in Update.
  hook.update = [&] {
    MakeGraphic("New", low);
    GameObject::CreateUI("Spawner", &low.transform())->AddComponent<SpawnsOnEnable>();
  };
  h.Step();
  EXPECT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn());
  auto names = h.lastDrawList();
  EXPECT_TRUE(
      std::any_of(names.begin(), names.end(), [](const DrawItem& i) { return i.objectName == "New"; }));
  // This child is made by an OnEnable that runs inside Update, so it must reach the list of the
  // same frame through two levels of change.
  EXPECT_TRUE(
      std::any_of(names.begin(), names.end(), [](const DrawItem& i) { return i.objectName == "Spawned1"; }));

  // Destroyed, disabled and deactivated in Update: gone from that frame's list.
  hook.update = [&] {
    engine::Destroy(&b.gameObject());
    high.enabled(false);
  };
  h.Step();
  EXPECT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn());
  // Checked by name as well, so the result does not rest on the walk alone. C goes because its
  // canvas is disabled, not because C itself changed.
  for (const DrawItem& item : h.lastDrawList()) {
    EXPECT_NE(item.objectName, "B");
    EXPECT_NE(item.objectName, "C");
  }
  hook.update = [&] { high.enabled(true); };
  h.Step();
  EXPECT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn());
  EXPECT_EQ(h.lastDrawList().back().objectName, "A");
}

// Objects hidden under a canvas stay in the lists and are skipped; one that holds a canvas of its
// own still changes the groups when it shows or hides.
TEST(UiListsTest, HiddenObjectsUnderACanvasDrawAndHitAsAWalkWouldWhenShownAgain) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Image& top = MakeGraphic("Top", c);
  Image& number = MakeGraphic("Number", c, {100, 100}, {50, 50});
  Image& holder = MakeGraphic("Holder", c);
  // This canvas overrides sorting under Holder, so hiding Holder removes a whole group and not
  // just graphics of C.
  Canvas& sorted = MakeCanvas("Sorted", "Default", 5, &holder.transform(), true);
  MakeGraphic("SortedImg", sorted);
  // Top becomes the last child of C, yet SortedImg is still expected last, because its group has
  // order 5 against 0.
  top.transform().SetAsLastSibling();
  h.Step();
  auto check = [&](const char* where) {
    EXPECT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn()) << where;
    for (Vector2 p : {Vector2{540, 960}, Vector2{100, 100}, Vector2{300, 300}})
      EXPECT_EQ(HitObjects(h, p), WalkHits(p)) << where;
  };
  check("at first");
  EXPECT_EQ(h.lastDrawList().back().objectName, "SortedImg");
  number.gameObject().SetActive(false);
  holder.gameObject().SetActive(false);
  h.Step();
  check("hidden");
  for (const DrawItem& item : h.lastDrawList()) {
    EXPECT_NE(item.objectName, "Number");
    EXPECT_NE(item.objectName, "SortedImg");
  }
  // Moved while hidden: it shows where it went.
  number.gameObject().rectTransform()->anchoredPosition({300, 300});
  // A frame passes between the move and the showing, so the new position cannot be picked up as a
  // change made in the frame that shows the object.
  h.Step();
  number.gameObject().SetActive(true);
  holder.gameObject().SetActive(true);
  h.Step();
  check("shown again");
  EXPECT_EQ(h.lastDrawList().back().objectName, "SortedImg");
  const auto drawn = h.lastDrawList();
  auto it = std::find_if(drawn.begin(), drawn.end(),
                         [](const DrawItem& i) { return i.objectName == "Number"; });
  // Stops the test here if the item is missing, since the next line reads through the iterator.
  ASSERT_NE(it, drawn.end());
  EXPECT_NEAR((it->corners[0].x + it->corners[2].x) / 2, 300, 0.5f);
}

// A hidden object's whole subtree is passed over while it stays hidden: objects below it that
// moved meanwhile show where they went, and what follows the subtree still draws.
TEST(UiListsTest, ObjectsBelowAHiddenOneShowWhereTheyMovedMeanwhile) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Image& panel = MakeGraphic("Panel", c);
  Image& row = MakeGraphic("Row", panel, {100, 100}, {50, 50});
  Image& leaf = MakeGraphic("Leaf", row, {100, 100}, {20, 20});
  MakeGraphic("After", c);
  h.Step();
  // Reads the newest draw list at each call and returns nothing for an object that was not drawn,
  // so it serves both as a position and as a test of presence.
  auto centreOf = [&](const char* name) -> std::optional<Vector2> {
    for (const DrawItem& i : h.lastDrawList())
      if (i.objectName == name) return (i.corners[0] + i.corners[2]) / 2;
    return std::nullopt;
  };
  ASSERT_TRUE(centreOf("Leaf").has_value());
  panel.gameObject().SetActive(false);
  h.Step();
  EXPECT_FALSE(centreOf("Panel") || centreOf("Row") || centreOf("Leaf"));
  EXPECT_TRUE(centreOf("After"));
  // Moved in the frames the subtree was hidden, the parent once and the child once.
  RectTransform& rowRt = *row.gameObject().rectTransform();
  RectTransform& leafRt = *leaf.gameObject().rectTransform();
  // The two moves fall in separate hidden frames. Leaf's final place depends on both, its parent's
  // 200 across and its own 300, so losing either one shows in the checks at the end.
  rowRt.anchoredPosition(rowRt.anchoredPosition() + Vector2{200, 0});
  h.Step();
  leafRt.anchoredPosition(leafRt.anchoredPosition() + Vector2{0, 300});
  h.Step();
  panel.gameObject().SetActive(true);
  h.Step();
  EXPECT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn());
  auto leafAt = centreOf("Leaf");
  ASSERT_TRUE(leafAt.has_value());
  std::array<Vector3, 4> world;
  leafRt.GetWorldCorners(world);
  EXPECT_NEAR(leafAt->x, (world[0].x + world[2].x) / 2, 0.5f);
  EXPECT_NEAR(leafAt->y, (world[0].y + world[2].y) / 2, 0.5f);
  EXPECT_TRUE(centreOf("After"));
}

TEST(UiListsTest, ARootCanvasMovedIntoAnotherDrawsWithItsGroup) {
  Harness h;
  Canvas& outer = MakeCanvas("Outer", "Default", 0);
  Canvas& inner = MakeCanvas("Inner", "Popup", 5);
  MakeGraphic("InnerImg", inner);
  MakeGraphic("OuterImg", outer);
  h.Step();
  EXPECT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn());
  // The Popup layer puts the inner canvas last, although it was filled before the outer one.
  EXPECT_EQ(h.lastDrawList().back().objectName, "InnerImg");
  inner.transform().SetParent(&outer.transform(), false);
  h.Step();
  // No longer a root, so it draws in the outer canvas's group, in hierarchy order.
  EXPECT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn());
  // Last for a different reason now: Inner is the last child of Outer, after OuterImg. Its own
  // layer and order no longer count, as the move to first place below shows.
  EXPECT_EQ(h.lastDrawList().back().objectName, "InnerImg");
  inner.transform().SetAsFirstSibling();
  h.Step();
  EXPECT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn());
  EXPECT_EQ(h.lastDrawList()[0].objectName, "InnerImg");
}

TEST(UiListsTest, SpriteRenderersDrawInCreationOrderAsTheyComeAndGo) {
  Harness h;
  GameObject& cam = *GameObject::Create("Cam");
  cam.tag("MainCamera");
  cam.AddComponent<Camera>();
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "dot";
  sprite->rect = Rect(0, 0, 10, 10);
  auto make = [&](const char* name) -> SpriteRenderer& {
    auto& sr = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    sr.sprite = sprite;
    return sr;
  };
  make("A");
  SpriteRenderer& b = make("B");
  make("C");
  h.Step();
  // Reads the list afresh at each call, so it must come after the step whose result is wanted.
  auto names = [&] {
    std::vector<std::string> out;
    for (const DrawItem& item : h.lastDrawList()) out.push_back(item.objectName);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C"}));
  engine::Destroy(&b.gameObject());
  make("D");
  h.Step();
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "C", "D"}));
  // E is disabled as a component and F through its object, two ways of being absent from the list
  // that must both leave the others in order.
  make("E").enabled(false);
  SpriteRenderer& f = make("F");
  f.gameObject().SetActive(false);
  h.Step();
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "C", "D"}));
  f.gameObject().SetActive(true);
  h.Step();
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "C", "D", "F"}));
}

TEST(UiListsTest, AnUnloadedSceneTakesItsCanvasesAlong) {
  Harness h;
  Canvas& kept = MakeCanvas("Kept", "Default", 0);
  MakeGraphic("KeptImg", kept);
  // Takes this canvas out of reach of the unloading below.
  DontDestroyOnLoad(kept.gameObject());
  World& world = *World::Current();
  Scene& page = world.NewScene("Page");
  // Set before the next canvas is made, so that PageCanvas belongs to the scene that is unloaded
  // later.
  world.SetActiveScene(page);
  Canvas& pageCanvas = MakeCanvas("PageCanvas", "Default", 0);
  MakeGraphic("PageImg", pageCanvas);
  h.Step();
  EXPECT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn());
  ASSERT_EQ(h.lastDrawList().size(), 2u);
  world.UnloadScene(page);
  h.Step();
  EXPECT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn());
  ASSERT_EQ(h.lastDrawList().size(), 1u);
  EXPECT_EQ(h.lastDrawList()[0].objectName, "KeptImg");
}

TEST(UiListsTest, TextRunsFollowChangesOfTheTextItsSizeAndItsMarkup) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Text& t = MakeGraphic<Text>("Label", c);
  t.text("<b>Bold</b> plain");
  h.Step();
  ASSERT_EQ(h.lastDrawList().size(), 1u);
  ASSERT_EQ(h.lastDrawList()[0].runs.size(), 2u);
  EXPECT_TRUE(h.lastDrawList()[0].runs[0].bold);
  h.Step();  // unchanged: the same runs again
  ASSERT_EQ(h.lastDrawList()[0].runs.size(), 2u);
  EXPECT_EQ(h.lastDrawList()[0].runs[1].text, " plain");
  t.fontSize(30);
  h.Step();
  EXPECT_EQ(h.lastDrawList()[0].runs[0].size, 30);
  // A plain field with no setter, so the pass has to notice the new value by itself. With markup
  // off, the tags become ordinary text and the two runs become one.
  t.richText = false;
  h.Step();
  ASSERT_EQ(h.lastDrawList()[0].runs.size(), 1u);
  EXPECT_EQ(h.lastDrawList()[0].runs[0].text, "<b>Bold</b> plain");
  // The tags count as characters here: 3 + 4 + 4 + 6 = 17, so the width is 280.5.
  EXPECT_FLOAT_EQ(t.preferredWidth(), 17 * 30 * 0.55f);
  t.richText = true;
  // With markup on again, "Bold plain" has 10 characters, giving 165. No frame runs in between, so
  // the width must follow the field at once.
  EXPECT_FLOAT_EQ(t.preferredWidth(), 10 * 30 * 0.55f);
  t.text("");
  h.Step();
  EXPECT_TRUE(h.lastDrawList().empty());
}

TEST(UiListsTest, LayoutFollowsChangesThatNoSetterReports) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Image& list = MakeGraphic("List", c, {540, 960}, {300, 10});
  VerticalLayoutGroup& v = list.gameObject().AddComponent<VerticalLayoutGroup>();
  v.childControlHeight = true;
  v.childForceExpandHeight = false;
  list.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::PreferredSize;
  Image& first = MakeGraphic("First", list, {0, 0}, {100, 40});
  LayoutElement& element = first.gameObject().AddComponent<LayoutElement>();
  element.preferredHeight = 40;
  Text& label = MakeGraphic<Text>("Label", list, {0, 0}, {100, 10});
  label.text("one line");
  label.fontSize(20);
  RectTransform& listRect = *list.gameObject().rectTransform();
  RectTransform& labelRect = *label.gameObject().rectTransform();
  // Several frames, so the layout has settled before the first sizes are read.
  h.Step(3);
  // The first child's preferred height of 40 plus one line of text, 24 high at font size 20.
  EXPECT_FLOAT_EQ(listRect.rect().height, 40 + 24);
  Vector2 labelPlace = labelRect.anchoredPosition();

  // Public fields, read by the layout and set with no setter to tell.
  element.preferredHeight = 100;
  h.Step();
  EXPECT_FLOAT_EQ(listRect.rect().height, 100 + 24);
  v.spacing = 10;
  h.Step();
  EXPECT_FLOAT_EQ(listRect.rect().height, 100 + 10 + 24);
  label.richText = false;
  label.text("<b>two</b>\nlines");
  h.Step();
  // Markup is off, so the tags are plain text, but the line break still makes two lines of 24.
  EXPECT_FLOAT_EQ(listRect.rect().height, 100 + 10 + 48);
  // A laid-out child moved by code goes back at the next canvas update, as before.
  Vector2 settled = labelRect.anchoredPosition();
  // Makes sure the earlier changes did move the label, so that returning to the settled place
  // differs from returning to the first one.
  EXPECT_NE(settled.y, labelPlace.y);
  labelRect.anchoredPosition({500, 500});
  h.Step();
  EXPECT_EQ(labelRect.anchoredPosition().x, settled.x);
  EXPECT_EQ(labelRect.anchoredPosition().y, settled.y);
  // A child deactivated, then one added inside a frame.
  first.gameObject().SetActive(false);
  h.Step();
  // One child is left, so no spacing is added and the height is the label's 48.
  EXPECT_FLOAT_EQ(listRect.rect().height, 48);
  Hook& hook = GameObject::Create("Hooks")->AddComponent<Hook>();
  hook.update = [&] {
    MakeGraphic("Late", list, {0, 0}, {100, 10}).gameObject().AddComponent<LayoutElement>().preferredHeight =
        30;
  };
  h.Step();
  // The spacing of 10 returns with the second child. Late counts with its preferred height of 30,
  // not with the 10 it was placed with.
  EXPECT_FLOAT_EQ(listRect.rect().height, 48 + 10 + 30);
}

TEST(UiListsTest, AFitterShownAgainFitsWhatChangedWhileItWasHidden) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Image& holder = MakeGraphic("Holder", c);
  Text& label = MakeGraphic<Text>("Label", holder, {0, 0}, {100, 10});
  label.fontSize(20);
  label.text("one line");
  label.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::PreferredSize;
  Image& plain = MakeGraphic("Plain", c, {100, 100}, {50, 50});
  RectTransform& rect = *label.gameObject().rectTransform();
  h.Step(2);
  EXPECT_FLOAT_EQ(rect.rect().height, 24);
  // Hides the label through its parent, so the label and its fitter change neither their own
  // active nor enabled flags.
  holder.gameObject().SetActive(false);
  h.Step();
  label.text("two\nlines");
  h.Step();
  EXPECT_FLOAT_EQ(rect.rect().height, 24);  // hidden: not laid out
  holder.gameObject().SetActive(true);
  h.Step();
  // No setter runs on the label in this frame. Showing the parent must be enough to fit the text
  // that was changed while it was hidden.
  EXPECT_FLOAT_EQ(rect.rect().height, 48);
  // Nothing that lays out is on or above a plain object: showing it moves no rectangle.
  plain.gameObject().SetActive(false);
  h.Step();
  plain.gameObject().SetActive(true);
  h.Step();
  EXPECT_EQ(DrawnBy(h.lastDrawList()), WalkDrawn());
  EXPECT_FLOAT_EQ(rect.rect().height, 48);
}

TEST(DrawListTest, KeepsItsItemsAcrossClearsAndCopiesLikeAList) {
  DrawList list;
  list.Add().objectName = "first";
  DrawItem& second = list.Add();
  second.objectName = "second";
  second.runs.push_back({"run", Color::white, false, false, 10});
  list.push_back(list[0]);  // an item of the list itself
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2].objectName, "first");
  DrawList copy;
  copy = list;
  EXPECT_EQ(copy.size(), 3u);
  EXPECT_EQ(copy[1].runs.size(), 1u);
  list.clear();
  EXPECT_TRUE(list.empty());
  // Clearing ends access to the old items through at, even if their storage is kept for reuse.
  EXPECT_THROW((void)list.at(0), std::out_of_range);
  // A new item is a default one, whatever its slot held.
  DrawItem& again = list.Add();
  EXPECT_TRUE(again.objectName.empty());
  EXPECT_TRUE(again.runs.empty());
  // This takes the slot that held "second" before the clear, so its one run is still there. Add,
  // used just above, hands out an item with no runs.
  EXPECT_EQ(list.AddKeepingRuns().runs.size(), 1u);  // the caller's to set
  // The copy has its own items, so clearing and refilling the source leaves it as it was.
  EXPECT_EQ(copy[2].objectName, "first");
}
