/*
 * Turns the frame's pointer changes into handler calls on scene objects. Process reads the
 * transitions recorded by the input phase and feeds them to Press, Move and Release, which share
 * one event record and the references to the pressed, dragged and entered objects. Press picks
 * those from the top raycast hit, Move may turn the press into a drag, and Release ends it with
 * up, click and end-drag calls in that order. Move does no raycast, so the drag target stays the
 * one chosen at the press.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug.h"

namespace engine {

namespace {
EventSystem* gCurrent = nullptr;

bool Usable(const Component& c) {
  return c.isAlive() && c.enabled() && c.gameObject().activeInHierarchy() && !c.markedForDestroy();
}

template <class I>
bool HasHandler(const GameObject& g) {
  for (auto& c : g.components())
    if (Usable(*c) && dynamic_cast<I*>(c.get())) return true;
  return false;
}

// The nearest object, from `from` upwards, with a usable handler of kind I.
template <class... I>
GameObject* NearestWith(GameObject* from) {
  // With several kinds, the closest object having either wins: a click handler on a child is
  // picked before a down handler on its parent.
  for (GameObject* g = from; g;
       g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    if ((HasHandler<I>(*g) || ...)) return g;
  return nullptr;
}

// Every usable handler of kind I on the object, in add order.
template <class I, class F>
void Send(GameObject* g, F&& call) {
  if (!g || !g->isAlive()) return;
  // The targets are listed as Refs before the first call, because a handler may add or remove
  // components and so change the list being walked.
  std::vector<Ref<Component>> targets;
  for (auto& c : g->components())
    if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
  for (auto& r : targets) {
    Component* c = r.get();
    if (!c || !Usable(*c)) continue;
    // An exception stays with its handler: it is logged and the remaining targets still get the
    // event.
    try {
      call(dynamic_cast<I*>(c));
    } catch (const std::exception& e) {
      Debug::LogError("pointer handler of '" + c->name() + "' threw: " + e.what());
    } catch (...) {
      Debug::LogError("pointer handler of '" + c->name() + "' threw");
    }
  }
}
}  // namespace

EventSystem::EventSystem() {
  if (!gCurrent) gCurrent = this;
}
EventSystem::~EventSystem() {
  if (gCurrent == this) gCurrent = nullptr;
}

EventSystem* EventSystem::current() {
  if (gCurrent) return gCurrent;
  // Without an engine there is still an (empty) event system to ask.
  static EventSystem fallback;
  return &fallback;
}

void EventSystem::AddRaycaster(const IRaycaster* r) {
  if (r && std::find(raycasters_.begin(), raycasters_.end(), r) == raycasters_.end())
    raycasters_.push_back(r);
}
void EventSystem::RemoveRaycaster(const IRaycaster* r) { std::erase(raycasters_, r); }

void EventSystem::RaycastAt(Vector2 screen, std::vector<RaycastResult>& out) const {
  out.clear();
  for (const IRaycaster* r : raycasters_) {
    std::size_t before = out.size();
    r->Raycast(screen, out);
    for (std::size_t i = before; i < out.size(); ++i) {
      if (!out[i].module) out[i].module = r;
      out[i].screenPosition = screen;
    }
  }
  // Objects that are gone, inactive or marked for destruction are never hit.
  std::erase_if(out, [](const RaycastResult& h) {
    return !h.gameObject || !h.gameObject->isAlive() || !h.gameObject->activeInHierarchy() ||
           h.gameObject->markedForDestroy();
  });
  // Stable, so hits equal in all five fields keep the order of raycaster registration. A
  // screen-space hit of order 0 goes before a world-space hit of order 5.
  std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.screenSpace != b.screenSpace) return a.screenSpace;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.canvasDrawOrder != b.canvasDrawOrder) return a.canvasDrawOrder > b.canvasDrawOrder;
    return a.depth > b.depth;
  });
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const {
  RaycastAt(data.position, out);
}

bool EventSystem::IsPointerOverGameObject(int) const {
  std::vector<RaycastResult> hits;
  RaycastAt(Input::mousePosition().xy(), hits);
  return !hits.empty();
}

// Copies the Refs into the raw pointers that handlers read. Without it after a change of press_,
// drag_ or enter_, data_ would still name the earlier target.
void EventSystem::Refresh() {
  data_.pointerPress = press_.get();
  data_.pointerDrag = drag_.get();
  data_.pointerEnter = enter_.get();
}

void EventSystem::Process() {
  if (!enabled_) return;
  for (const auto& t : detail::PointerTransitionsThisFrame()) {
    switch (t.type) {
      case detail::InputEvent::PointerDown: Press(t.position); break;
      case detail::InputEvent::PointerMove:
        if (pressing_) Move(t.position);
        break;
      case detail::InputEvent::PointerUp:
        if (pressing_) Release(t.position);
        break;
      default: break;
    }
  }
}

void EventSystem::Press(Vector2 p) {
  std::vector<RaycastResult> hits;
  RaycastAt(p, hits);
  data_ = PointerEventData{};
  data_.pointerId = -1;
  data_.position = data_.pressPosition = p;
  data_.eligibleForClick = true;
  data_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
  enter_ = Ref<GameObject>(top);
  // Press and drag targets are searched separately and may differ: on a button inside a scrolling
  // list, the button can hold the press while the list holds the drag.
  press_ = Ref<GameObject>(NearestWith<IPointerDownHandler, IPointerClickHandler>(top));
  drag_ = Ref<GameObject>(NearestWith<IDragHandler>(top));
  pressing_ = true;
  Refresh();
  Send<IPointerDownHandler>(press_.get(), [&](IPointerDownHandler* h) { h->OnPointerDown(&data_); });
}

void EventSystem::Move(Vector2 p) {
  data_.delta = p - data_.position;
  bool moved = data_.delta.x != 0 || data_.delta.y != 0;
  data_.position = p;
  Refresh();
  // Strictly more than 10 pixels from the press point: from (100, 100), a move to (106, 108) is
  // exactly 10 away and starts nothing, while (107, 108) does.
  if (!data_.dragging && drag_ && Vector2::Distance(p, data_.pressPosition) > pixelDragThreshold) {
    data_.dragging = true;
    if (press_ && !(press_ == drag_)) {
      // A drag that starts on another object takes the press away: no click follows.
      Send<IPointerUpHandler>(press_.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(&data_); });
      press_.reset();
      data_.eligibleForClick = false;
      Refresh();
    }
    Send<IBeginDragHandler>(drag_.get(), [&](IBeginDragHandler* h) { h->OnBeginDrag(&data_); });
  }
  // The move that starts a drag also sends its first OnDrag, right after OnBeginDrag.
  if (data_.dragging && moved) Send<IDragHandler>(drag_.get(), [&](IDragHandler* h) { h->OnDrag(&data_); });
}

void EventSystem::Release(Vector2 p) {
  // A release at a new place counts as a move first, so a long jump still starts the drag, and can
  // cancel the click, before the up call.
  if (p.x != data_.position.x || p.y != data_.position.y) Move(p);
  std::vector<RaycastResult> hits;
  RaycastAt(p, hits);
  data_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  Refresh();
  GameObject* pressed = press_.get();
  Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler* h) { h->OnPointerUp(&data_); });
  GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
  GameObject* clickTarget = NearestWith<IPointerClickHandler>(top);
  // press_ is tested again because the up handlers may have destroyed the object. If a child with
  // only a down handler took the press, a click handler on its parent gets no click, as the two
  // objects differ.
  if (pressed && press_ && clickTarget == pressed && data_.eligibleForClick) {
    data_.clickCount = 1;
    Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler* h) { h->OnPointerClick(&data_); });
  }
  if (data_.dragging) Send<IEndDragHandler>(drag_.get(), [&](IEndDragHandler* h) { h->OnEndDrag(&data_); });
  data_.dragging = false;
  data_.eligibleForClick = false;
  press_.reset();
  drag_.reset();
  pressing_ = false;
  Refresh();
}

// Drops the press silently: no up or end-drag handler runs.
void EventSystem::Reset() {
  press_.reset();
  drag_.reset();
  enter_.reset();
  pressing_ = false;
  data_ = PointerEventData{};
}

}  // namespace engine
