/*
 * Owns the game objects and scenes and drives components through their lifecycle. Attach leads to
 * Awake, then OnEnable, and queues Start; the update phases visit only components that have
 * started, so RunStartPhase belongs before them. Deferred destruction is queued and carried out by
 * RunDestroyPhase, which belongs last in the frame because it ends by freeing the dead. Until that
 * point destroyed objects and components sit in a graveyard and stay in the lists, so loops check
 * flags before each hook. Observers hear of changes to objects and components along the way.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Debug.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
World* gWorld = nullptr;

// Runs one hook of a component; a throw is logged at error level and the frame goes on.
template <class F>
void Guard(Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogError(std::string(hook) + " of '" + c.name() + "' threw: " + e.what());
  } catch (...) {
    Debug::LogError(std::string(hook) + " of '" + c.name() + "' threw");
  }
}

void StopRoutinesOf(Component& c) {
  if (auto* s = RoutineScheduler::Current()) s->StopAllOf(c);
}
}  // namespace

namespace detail {
const std::vector<Component*>& AllComponents() {
  // Gives callers a valid empty list to walk when there is no world.
  static const std::vector<Component*> none;
  return gWorld ? gWorld->allComponents() : none;
}
}  // namespace detail

World::World() {
  gWorld = this;
  active_ = &NewScene("Boot");
  persistent_ = &NewScene("DontDestroyOnLoad");
}

World::~World() {
  // Runs while gWorld is still set, because hooks may reach the world through Current().
  DestroyEverything();
  deadComponents_.clear();
  deadObjects_.clear();
  objects_.clear();
  if (gWorld == this) gWorld = nullptr;
}

World* World::Current() { return gWorld; }

bool World::objectDead(std::size_t i) const { return !objects_[i]->isAlive(); }

GameObject& World::NewObject(std::string name, bool ui, Transform* parent) {
  std::unique_ptr<GameObject> up(new GameObject(std::move(name), ui));
  GameObject& go = *up;
  // The slot in objects_, which lets DestroyObjectTree find the owner without a search; Compact
  // renumbers it.
  go.worldIndex_ = objects_.size();
  objects_.push_back(std::move(up));
  if (parent) {
    parent->children_.push_back(go.transform_.get());
    go.transform_->parent_ = parent;
    GameObject& p = parent->gameObject();
    // Set directly rather than through RefreshHierarchy, as the new object has no attached
    // components to enable yet.
    go.activeInHierarchy_ = p.activeInHierarchy_ && go.activeSelf_;
    go.transform_->OnParentChanged();
    // The parent's subtree was queued before this child existed, so the child has to be queued
    // separately.
    if (p.doomed_) MarkForDestroy(go);
  } else {
    AddRoot(building_ ? *building_ : *active_, go);
  }
  NotifyObject(go);
  return go;
}

void World::Attach(GameObject& go, std::unique_ptr<Component> c, unsigned hooks) {
  Component& r = *c;
  r.gameObject_ = &go;
  r.hooks_ = hooks;
  go.components_.push_back(std::move(c));
  ++go.componentsVersion_;
  allComponents_.push_back(&r);
  // The update phases walk these lists, so a component without the hook bit costs them nothing,
  // and updates run in the order of attachment.
  if (hooks & detail::kHookUpdate) updateList_.push_back(&r);
  if (hooks & detail::kHookLateUpdate) lateList_.push_back(&r);
  NotifyComponent(r);
  // Inside a construction scope Awake waits until the outermost scope ends, so it can see the
  // finished tree. Outside one, Awake and OnEnable run before Attach returns.
  if (scopeDepth_ > 0)
    scopePending_.push_back(Ref<Component>(r));
  else
    AwakeNow(r);
}

void World::AwakeNow(Component& c) {
  // Activity is not tested: Awake runs on inactive objects and disabled components too, and only
  // OnEnable waits.
  if (c.awoken_ || c.destroyed_) return;
  // Set before the hook, so a nested call cannot run Awake twice, and an Awake that throws is not
  // tried again.
  c.awoken_ = true;
  Guard(c, "Awake", [&] { c.Awake(); });
  EnableIfEligible(c);
}

void World::EnableIfEligible(Component& c) {
  // enabledState_ records that OnEnable was delivered and not yet answered by OnDisable. It
  // differs from enabled_, the component's own switch, which can be on while the object is
  // inactive.
  if (!c.awoken_ || c.enabledState_ || c.destroyed_ || tearingDown_) return;
  if (!c.enabled_ || !c.gameObject_->activeInHierarchy_) return;
  // Set before the hook, so an OnEnable that disables its own component gets the matching
  // OnDisable at once.
  c.enabledState_ = true;
  QueueStart(c);
  Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::DisableIfEnabled(Component& c) {
  if (!c.enabledState_) return;
  c.enabledState_ = false;
  Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  // A component with only Update or LateUpdate is queued too, because those phases skip it until
  // started_ is set.
  if (!(c.hooks_ & (detail::kHookStart | detail::kHookUpdate | detail::kHookLateUpdate))) return;
  c.startQueued_ = true;
  startQueue_.push_back(&c);
}

void World::SetActive(GameObject& go, bool value) {
  if (go.activeSelf_ == value || !go.isAlive()) return;
  go.activeSelf_ = value;
  NotifyActive(go);
  Transform* p = go.transform_->parent_;
  // Under an inactive parent the effective state stays false, so the refresh stops at this object
  // and runs no hooks; its own flag is kept for when the parent is activated.
  RefreshHierarchy(go, p ? p->gameObject().activeInHierarchy_ : true);
}

void World::RefreshHierarchy(GameObject& top, bool parentActive) {
  // First every flag, in pre-order; then the callbacks, so a hook sees the whole new state.
  if (refreshDepth_ == refreshScratch_.size()) refreshScratch_.push_back(std::make_unique<RefreshScratch>());
  RefreshScratch& scratch = *refreshScratch_[refreshDepth_];
  struct Level {
    std::size_t& depth;
    RefreshScratch& lists;
    ~Level() {
      lists.changed.clear();
      lists.stack.clear();
      --depth;
    }
  };
  ++refreshDepth_;
  Level level{refreshDepth_, scratch};
  auto& changed = scratch.changed;
  auto& stack = scratch.stack;
  stack.push_back({&top, parentActive});
  while (!stack.empty()) {
    auto [g, pa] = stack.back();
    stack.pop_back();
    bool now = pa && g->activeSelf_;
    // If the effective state of an object does not change, neither does anything below it, so the
    // branch is skipped.
    if (now == g->activeInHierarchy_) continue;
    g->activeInHierarchy_ = now;
    changed.emplace_back(g);
    auto& kids = g->transform_->children_;
    // Pushed in reverse so that the first child is popped first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({&(*it)->gameObject(), now});
  }
  for (auto& ref : changed) {
    // An earlier hook in this loop may have destroyed the object.
    GameObject* g = ref.get();
    if (!g) continue;
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      // Reads the flag as it is now: a hook may have flipped it since the first pass.
      if (g->activeInHierarchy_) {
        EnableIfEligible(c);
      } else {
        DisableIfEnabled(c);
        // Deactivation stops the routines at once (disabling the component alone does not).
        StopRoutinesOf(c);
      }
    }
  }
}

void World::SetEnabled(Component& c, bool value) {
  if (c.enabled_ == value || c.destroyed_) return;
  c.enabled_ = value;
  NotifyComponent(c);
  // Before Awake the flag is only recorded; AwakeNow acts on it later.
  if (!c.awoken_) return;
  if (value)
    EnableIfEligible(c);
  else
    DisableIfEnabled(c);
}

void World::Reparent(Transform& child, Transform* parent) {
  GameObject& go = child.gameObject();
  // Taken before unlinking, so a child that becomes a root stays in the scene it was in.
  Scene* scene = &go.scene();
  // Observers are told twice, here with the old place and below with the new one.
  NotifyObject(go);
  if (child.parent_) {
    auto& sib = child.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &child), sib.end());
    child.parent_ = nullptr;
  } else {
    RemoveRoot(go);
  }
  if (parent) {
    parent->children_.push_back(&child);
    child.parent_ = parent;
    // Only roots carry a scene pointer and stand in a scene's root list.
    go.scene_ = nullptr;
    if (parent->gameObject().doomed_) MarkForDestroy(go);
  } else {
    AddRoot(*scene, go);
  }
  NotifyObject(go);
  child.OnParentChanged();
  RefreshHierarchy(go, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void World::BeginScope() { ++scopeDepth_; }

void World::EndScope() {
  if (scopeDepth_ == 0 || --scopeDepth_ > 0) return;
  // The depth is already zero, so a component attached by one of these Awake calls awakes at once
  // unless a new scope is open.
  while (!scopePending_.empty()) {
    auto pending = std::move(scopePending_);
    scopePending_.clear();
    std::unordered_set<GameObject*> objs;
    for (auto& r : pending)
      if (Component* c = r.get()) objs.insert(c->gameObject_);
    // The topmost objects with pending components, in creation order of their components.
    std::vector<GameObject*> tops;
    std::unordered_set<GameObject*> seenTops;
    for (auto& r : pending) {
      Component* c = r.get();
      if (!c) continue;
      GameObject* top = c->gameObject_;
      // The walk goes all the way up and keeps the last hit. If A and its grandchild C have
      // pending components but B between them has none, C is still handled under A.
      for (Transform* t = top->transform_->parent_; t; t = t->parent_)
        if (objs.count(&t->gameObject())) top = &t->gameObject();
      if (seenTops.insert(top).second) tops.push_back(top);
    }
    for (GameObject* top : tops) {
      std::vector<Ref<GameObject>> order;
      std::vector<GameObject*> stack{top};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Pre-order, so parents awake before their children. Refs are kept because an Awake may
        // destroy objects later in the list.
        order.emplace_back(g);
        auto& kids = g->transform_->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
      }
      for (auto& ref : order) {
        GameObject* g = ref.get();
        if (!g || !objs.count(g)) continue;
        // Components of the object that were already awake return at once from AwakeNow.
        for (std::size_t i = 0; i < g->components_.size(); ++i) AwakeNow(*g->components_[i]);
      }
    }
  }
}

ConstructionScope::ConstructionScope() {
  if (auto* w = World::Current()) w->BeginScope();
}
ConstructionScope::~ConstructionScope() {
  if (auto* w = World::Current()) w->EndScope();
}

void World::MarkForDestroy(GameObject& go) {
  if (!go.isAlive() || go.destroyQueued_) return;
  NotifyObject(go);
  // Every object of the subtree is queued (parents first), so that a child moved out of a doomed
  // parent before the end of the frame is still destroyed.
  std::vector<GameObject*> stack{&go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->doomed_ = true;
    // A child may have been queued earlier by its own request; it still needs doomed_ but no
    // second entry.
    if (!g->destroyQueued_) {
      g->destroyQueued_ = true;
      destroyQueue_.push_back({Ref<GameObject>(g), {}});
    }
    auto& kids = g->transform_->children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

void World::MarkForDestroy(Component& c) {
  if (c.doomed_ || c.destroyed_) return;
  c.doomed_ = true;
  NotifyComponent(c);
  destroyQueue_.push_back({{}, Ref<Component>(c)});
}

void World::DestroyLater(GameObject& go, double delay) {
  if (delay <= 0) return MarkForDestroy(go);
  // The due time is absolute: a delay of 2 asked for at time 10 is due at 12. The Ref reads null
  // if the object goes sooner.
  timed_.push_back({Ref<GameObject>(go), {}, Time::time() + delay});
}

void World::DestroyLater(Component& c, double delay) {
  if (delay <= 0) return MarkForDestroy(c);
  timed_.push_back({{}, Ref<Component>(c), Time::time() + delay});
}

void World::MarkTimedDestroys() {
  if (timed_.empty()) return;
  // The tolerance absorbs rounding, so an entry due at 12.0000005 fires at 12 instead of a frame
  // later.
  double now = Time::time();
  // Most frames nothing is due: no partition (and no buffer for it) then.
  auto isDue = [&](const TimedDestroy& t) { return !(now + 1e-6 < t.due); };
  if (std::none_of(timed_.begin(), timed_.end(), isDue)) return;
  auto due = std::stable_partition(timed_.begin(), timed_.end(),
                                   [&](const TimedDestroy& t) { return now + 1e-6 < t.due; });
  // Moved out of timed_ before anything is marked, since marking calls observers and they may ask
  // for further delayed destruction.
  std::vector<TimedDestroy> fire(std::make_move_iterator(due), std::make_move_iterator(timed_.end()));
  timed_.erase(due, timed_.end());
  for (auto& t : fire) {
    if (auto* g = t.go.get()) MarkForDestroy(*g);
    if (auto* c = t.comp.get()) MarkForDestroy(*c);
  }
}

void World::CollectPostOrder(GameObject& go, std::vector<GameObject*>& out) {
  // For A with children B and C this yields B, C, A.
  for (Transform* t : go.transform_->children_) CollectPostOrder(t->gameObject(), out);
  out.push_back(&go);
}

void World::DestroyNow(GameObject& go) {
  if (!go.isAlive()) return;
  DestroyObjectTree(go);
}

void World::DestroyNow(Component& c) {
  if (c.destroyed_) return;
  DestroyComponent(c, false);
}

void World::DestroyObjectTree(GameObject& go) {
  NotifyObject(go);
  std::vector<GameObject*> order;
  CollectPostOrder(go, order);
  // Marked before any hook runs, so an object that a hook creates under this tree is queued for
  // destruction although it is missing from order.
  for (GameObject* g : order) g->doomed_ = true;
  // Children before parents: OnDisable of the enabled ones, then OnDestroy of every component.
  for (GameObject* g : order) {
    // Separate loops: the object's components are all disabled before the first OnDestroy, and
    // none is marked dead until the last OnDestroy has run, so they can still reach one another.
    for (std::size_t i = 0; i < g->components_.size(); ++i) DisableIfEnabled(*g->components_[i]);
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      // A component that never awoke gets no OnDestroy.
      if (c.awoken_ && !c.destroyed_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      if (c.destroyed_) continue;
      StopRoutinesOf(c);
      // Set before MarkDestroyed, which runs listeners; a listener that destroys this component
      // again returns early.
      c.destroyed_ = true;
      c.MarkDestroyed();
    }
    ++g->componentsVersion_;
    g->transform_->MarkDestroyed();
    g->MarkDestroyed();
  }
  // Out of the hierarchy, then into the graveyard (freed at the end of the destroy phase, so
  // raw pointers held further up the stack stay valid until then).
  Transform& t = *go.transform_;
  // Unlinked after the hooks, so they could still walk up to the parents. Only the top is cut off;
  // the subtree below keeps its links.
  if (t.parent_) {
    auto& sib = t.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
    t.parent_ = nullptr;
    t.OnParentChanged();
  } else {
    RemoveRoot(go);
  }
  for (GameObject* g : order) {
    std::size_t i = g->worldIndex_;
    // Moving the owner out leaves an empty slot, so the indices of the other objects hold until
    // Compact. The comparison skips a slot that was already emptied.
    if (i < objects_.size() && objects_[i].get() == g) deadObjects_.push_back(std::move(objects_[i]));
  }
  needsCompact_ = true;
}

void World::DestroyComponent(Component& c, bool) {
  if (c.destroyed_) return;
  c.doomed_ = true;
  NotifyComponent(c);
  DisableIfEnabled(c);
  if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
  // OnDisable or OnDestroy may have destroyed this component already, directly or with its object.
  if (c.destroyed_) return;
  StopRoutinesOf(c);
  c.destroyed_ = true;
  c.MarkDestroyed();
  ++c.gameObject_->componentsVersion_;
  auto& list = c.gameObject_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      // Kept alive in the graveyard, because the call may have come from one of the component's
      // own methods.
      deadComponents_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  needsCompact_ = true;
}

void World::RunStartPhase() {
  // Components made eligible by a Start start in the same phase.
  while (!startQueue_.empty()) {
    // The queue and the batch trade their storage, kept from frame to frame: a frame that starts
    // something allocates nothing once both have had room for it.
    std::vector<Component*> batch = std::move(startSpare_);
    startSpare_.clear();
    batch.clear();
    batch.swap(startQueue_);
    // Start follows instance IDs, not the order in which components were enabled.
    std::sort(batch.begin(), batch.end(),
              [](const Component* a, const Component* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    for (Component* c : batch) {
      // Cleared before the eligibility tests, so a component skipped here can be queued again by a
      // later OnEnable.
      c->startQueued_ = false;
      if (c->destroyed_ || c->started_) continue;
      // Not eligible any more: queued again when next enabled.
      if (!c->enabledState_ || c->markedForDestroy()) continue;
      c->started_ = true;
      Guard(*c, "Start", [&] { c->Start(); });
    }
    batch.clear();
    if (batch.capacity() > startSpare_.capacity()) startSpare_ = std::move(batch);
  }
}

void World::RunUpdatePhase() {
  // Components attached during the loop are beyond n and wait for the next call. Indexing is
  // needed because attaching can reallocate the list.
  std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (c->destroyed_ || !c->started_ || !c->enabledState_ || c->markedForDestroy()) continue;
    Guard(*c, "Update", [&] { c->Update(); });
  }
}

void World::RunLateUpdatePhase() {
  std::size_t n = lateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = lateList_[i];
    if (c->destroyed_ || !c->started_ || !c->enabledState_ || c->markedForDestroy()) continue;
    Guard(*c, "LateUpdate", [&] { c->LateUpdate(); });
  }
}

void World::RunDestroyPhase() {
  // Destructions requested during this phase are carried out in it too.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& p : queue) {
      // A child destroyed along with its parent has an entry of its own, whose Ref now reads null
      // and is passed over.
      if (GameObject* g = p.go.get())
        DestroyObjectTree(*g);
      else if (Component* c = p.comp.get())
        DestroyComponent(*c, false);
    }
  }
  // Raw pointers to anything destroyed in this frame dangle after this.
  Compact();
}

void World::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  auto dead = [](const Component* c) { return c->destroyed_; };
  // The lists are purged before the graveyard is cleared, because the test reads destroyed_ from
  // the dead components themselves.
  std::erase_if(allComponents_, dead);
  std::erase_if(updateList_, dead);
  std::erase_if(lateList_, dead);
  std::erase_if(startQueue_, dead);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return !g; });
  // Closes the gaps: with the middle of three slots empty, the object at 2 moves to 1 and its
  // worldIndex_ must follow.
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
  deadComponents_.clear();
  deadObjects_.clear();
}

void World::SendApplicationPause(bool paused) {
  std::size_t n = allComponents_.size();
  // The size is read again each time, since a hook that leads to Compact shortens the list.
  for (std::size_t i = 0; i < n && i < allComponents_.size(); ++i) {
    Component* c = allComponents_[i];
    if (c->destroyed_ || !c->enabledState_ || c->markedForDestroy()) continue;
    Guard(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

void World::SendApplicationQuit() {
  std::size_t n = allComponents_.size();
  for (std::size_t i = 0; i < n && i < allComponents_.size(); ++i) {
    Component* c = allComponents_[i];
    // Unlike the pause message, this one also reaches disabled components and inactive objects,
    // provided they have awoken.
    if (c->destroyed_ || !c->awoken_) continue;
    Guard(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

void World::DestroyEverything() {
  // Roots in creation order, each with its subtree; repeated in case a hook made new objects.
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<Ref<GameObject>> roots;
    for (auto& g : objects_)
      if (g && g->isAlive() && !g->transform_->parent_) roots.emplace_back(g.get());
    if (roots.empty()) break;
    for (auto& r : roots)
      if (GameObject* g = r.get()) DestroyObjectTree(*g);
  }
  // Bars OnEnable while Compact runs destructors; the hooks above ran without this bar.
  tearingDown_ = true;
  destroyQueue_.clear();
  timed_.clear();
  scopePending_.clear();
  needsCompact_ = true;
  Compact();
  tearingDown_ = false;
}

Scene& World::NewScene(std::string name) {
  // Scenes are added here and kept after unloading, so the order of scenes_ is creation order,
  // which DrawnSceneRank and the choice of the next active scene use.
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), ++nextSceneHandle_)));
  return *scenes_.back();
}

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->loaded_ && s.get() != persistent_) out.push_back(s.get());
  return out;
}

void World::UnloadScene(Scene& s) {
  if (&s == persistent_) {
    Debug::LogWarning("the persistent scene cannot be unloaded");
    return;
  }
  for (int pass = 0; pass < 8 && !s.roots_.empty(); ++pass) {
    // A copy, because destroying a root removes it from roots_ during the loop.
    std::vector<Ref<GameObject>> roots(s.roots_.begin(), s.roots_.end());
    for (auto& r : roots)
      if (GameObject* g = r.get()) DestroyObjectTree(*g);
  }
  // Cleared before loadedScenes() is asked, or this scene could be chosen as active again.
  s.loaded_ = false;
  s.roots_.clear();
  if (active_ == &s) {
    auto loaded = loadedScenes();
    // Falls back to the newest scene still loaded, or to a fresh one, so active_ is never null.
    active_ = loaded.empty() ? &NewScene("Untitled") : loaded.back();
  }
}

void World::MoveToScene(GameObject& root, Scene& s) {
  // Children cannot be moved by themselves; they follow their root, which alone holds the scene
  // pointer.
  if (root.transform_->parent_ || root.scene_ == &s) return;
  RemoveRoot(root);
  AddRoot(s, root);
  NotifyObject(root);
}

int World::DrawnSceneRank(const Scene& s) const {
  if (&s == persistent_) return 0;
  if (!s.loaded_) return -1;
  // If "Boot" is unloaded and A and B were loaded after it, the persistent scene ranks 0, A 1, B 2
  // and "Boot" -1.
  int rank = 1;
  for (auto& other : scenes_) {
    if (!other->loaded_ || other.get() == persistent_) continue;
    if (other.get() == &s) return rank;
    ++rank;
  }
  return -1;
}

void World::SiblingOrderChanged(Transform& child) { NotifyObject(child.gameObject()); }

void World::AddObserver(WorldObserver* o) {
  // Null and repeated registrations are ignored, so each observer is called once per change.
  if (o != nullptr && std::find(observers_.begin(), observers_.end(), o) == observers_.end())
    observers_.push_back(o);
}

void World::RemoveObserver(WorldObserver* o) { std::erase(observers_, o); }

void World::NotifyObject(GameObject& go) {
  // By index, so an observer may register another from its callback; the newcomer hears this
  // change too.
  for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnObjectChanged(go);
}

void World::NotifyActive(GameObject& go) {
  for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnObjectActiveChanged(go);
}

void World::NotifyComponent(Component& c) {
  for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnComponentChanged(c);
}

void World::AddRoot(Scene& s, GameObject& go) {
  go.scene_ = &s;
  s.roots_.push_back(&go);
}

void World::RemoveRoot(GameObject& go) {
  // A child has no scene pointer and is in no root list. For a root the pointer is left set, and
  // Reparent and MoveToScene replace it right afterwards.
  if (!go.scene_) return;
  auto& roots = go.scene_->roots_;
  auto it = std::find(roots.begin(), roots.end(), &go);
  if (it != roots.end()) roots.erase(it);
}

}  // namespace engine
