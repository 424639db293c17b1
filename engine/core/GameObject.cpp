/*
 * Creates, finds, clones and destroys scene objects. The functions here check their arguments and
 * then hand the work to the current World, which makes objects, attaches components and carries
 * out destruction. With no World running, creating and cloning log an error and return an empty
 * Ref, lookups return null and destroying does nothing. Cloning calls the original's prototype
 * function to build a fresh object, then copies the original's name, tag, layer, placement and
 * active flag onto it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
World* RequireWorld(const char* what) {
  World* w = World::Current();
  if (!w) Debug::LogError(std::string(what) + " needs a running engine");
  return w;
}

// Empty parts are dropped: "/a//b/" gives "a" and "b", and "/" gives an empty list. The parts are
// views into the caller's text, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return parts;
}

bool Findable(const GameObject& g) { return g.isAlive() && g.activeInHierarchy() && !g.markedForDestroy(); }

// i is the index of the next name to match below g. A dead end falls back to the next sibling:
// with two children "A" where just the second holds "B", the path "A/B" is still found.
GameObject* FindPathBelow(GameObject& g, const std::vector<std::string_view>& parts, std::size_t i) {
  if (i == parts.size()) return &g;
  for (Transform* c : g.transform().children()) {
    GameObject& cg = c->gameObject();
    if (Findable(cg) && cg.name() == parts[i])
      if (GameObject* r = FindPathBelow(cg, parts, i + 1)) return r;
  }
  return nullptr;
}
}  // namespace

GameObject::GameObject(std::string name, bool ui) : Object(std::move(name)) {
  if (ui)
    transform_.reset(new ui::RectTransform(*this));
  else
    transform_.reset(new Transform(*this));
}

GameObject::~GameObject() {
  // Components go first, so that their destructors run while the transform still exists.
  components_.clear();
  transform_.reset();
}

Ref<GameObject> GameObject::Create(std::string name, Transform* parent) {
  World* w = RequireWorld("GameObject::Create");
  if (!w) return {};
  if (parent && !parent->isAlive()) {
    Debug::LogWarning("GameObject::Create('" + name + "') under a destroyed parent: nothing created");
    return {};
  }
  return Ref<GameObject>(w->NewObject(std::move(name), false, parent));
}

Ref<GameObject> GameObject::CreateUI(std::string name, Transform* parent) {
  World* w = RequireWorld("GameObject::CreateUI");
  if (!w) return {};
  if (parent && !parent->isAlive()) {
    Debug::LogWarning("GameObject::CreateUI('" + name + "') under a destroyed parent: nothing created");
    return {};
  }
  return Ref<GameObject>(w->NewObject(std::move(name), true, parent));
}

ui::RectTransform* GameObject::rectTransform() const {
  return dynamic_cast<ui::RectTransform*>(transform_.get());
}

void GameObject::SetActive(bool value) {
  if (World* w = World::Current()) {
    w->SetActive(*this, value);
  } else {
    // With no world just the object's own flag changes; activeInHierarchy_ and the children keep
    // their state.
    activeSelf_ = value;
  }
}

Scene& GameObject::scene() const {
  const GameObject& root = transform_->root().gameObject();
  return *root.scene_;
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned hooks) {
  World* w = RequireWorld("AddComponent");
  if (!w) {
    // Kept (the reference handed back must stay valid) but never takes part in a frame.
    c->gameObject_ = this;
    components_.push_back(std::move(c));
    // Tells passes that cache their component lookups to search again.
    ++componentsVersion_;
    return;
  }
  w->Attach(*this, std::move(c), hooks);
}

// False means that fn stopped the walk. A skipped inactive subtree answers true, so its siblings
// are still visited.
bool GameObject::VisitPreOrder(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
  if (!includeInactive && !activeInHierarchy_) return true;
  if (!fn(*this)) return false;
  for (Transform* c : transform_->children())
    if (!c->gameObject().VisitPreOrder(includeInactive, fn)) return false;
  return true;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  World* w = World::Current();
  if (!w) return nullptr;
  GameObject* found = nullptr;
  if (nameOrPath.find('/') == std::string_view::npos) {
    w->ForEachObject([&](GameObject& g) {
      // The walk is not cut short after a match, so the !found test is what keeps the first one.
      if (!found && Findable(g) && g.name() == nameOrPath) found = &g;
    });
    return found;
  }
  auto parts = SplitPath(nameOrPath);
  if (parts.empty()) return nullptr;
  w->ForEachObject([&](GameObject& g) {
    // Just roots can start a path, so "A/" matches a root "A" but not a child of that name. If the
    // path fails below one root "A", found stays null and the next root "A" is tried.
    if (!found && !g.transform().parent() && Findable(g) && g.name() == parts[0])
      found = FindPathBelow(g, parts, 1);
  });
  return found;
}

namespace {
Ref<GameObject> Clone(const GameObject& original, Transform* parent, bool worldPositionStays,
                      const Vector3* position, const Quaternion* rotation) {
  if (!RequireWorld("Instantiate")) return {};
  if (!original.isAlive()) {
    Debug::LogWarning("Instantiate of a destroyed object: nothing created");
    return {};
  }
  if (!original.prototype()) {
    Debug::LogError("Instantiate: '" + original.name() + "' has no prototype and cannot be cloned");
    return {};
  }
  if (parent && !parent->isAlive()) {
    Debug::LogWarning("Instantiate('" + original.name() + "') under a destroyed parent: nothing created");
    return {};
  }
  // A copy, so the function being run stays intact even if building the clone replaces the
  // original's prototype.
  auto prototype = original.prototype();
  Ref<GameObject> clone;
  {
    ConstructionScope scope;
    clone = prototype(parent);
    GameObject* c = clone.get();
    if (!c) {
      Debug::LogError("Instantiate: the prototype of '" + original.name() + "' built nothing");
      return {};
    }
    // The prototype may have ignored the parent it was given.
    if (c->transform().parent() != parent) c->transform().SetParent(parent, false);
    c->name(original.name());
    c->tag(original.tag());
    c->layer(original.layer());
    // Later writes win: local placement first, then the original's world placement if asked for,
    // then an explicit position and rotation.
    c->transform().CopyLocalFrom(original.transform());
    if (worldPositionStays) {
      c->transform().rotation(original.transform().rotation());
      c->transform().position(original.transform().position());
    }
    if (position) c->transform().position(*position);
    if (rotation) c->transform().rotation(*rotation);
    // Lets the clone be cloned in turn.
    c->SetPrototype(prototype);
    c->SetActive(original.activeSelf());
  }
  return clone;
}
}  // namespace

Ref<GameObject> Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  return Clone(original, parent, worldPositionStays, nullptr, nullptr);
}

Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent) {
  return Clone(original, parent, false, &position, &rotation);
}

// Null and already destroyed objects are ignored, so callers need not check first.
void Destroy(GameObject* obj) {
  if (!obj || !obj->isAlive()) return;
  if (World* w = World::Current()) w->MarkForDestroy(*obj);
}
void Destroy(Component* c) {
  if (!c || !c->isAlive()) return;
  if (World* w = World::Current()) w->MarkForDestroy(*c);
}
void Destroy(GameObject* obj, float delaySeconds) {
  if (!obj || !obj->isAlive()) return;
  if (World* w = World::Current()) w->DestroyLater(*obj, delaySeconds);
}
void Destroy(Component* c, float delaySeconds) {
  if (!c || !c->isAlive()) return;
  if (World* w = World::Current()) w->DestroyLater(*c, delaySeconds);
}
void DestroyImmediate(GameObject* obj) {
  if (!obj || !obj->isAlive()) return;
  if (World* w = World::Current()) w->DestroyNow(*obj);
}
void DestroyImmediate(Component* c) {
  if (!c || !c->isAlive()) return;
  if (World* w = World::Current()) w->DestroyNow(*c);
}

// Scenes are recorded on roots and children answer their root's scene, so a child cannot be moved
// alone.
void DontDestroyOnLoad(GameObject& obj) {
  if (obj.transform().parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works on root objects; '" + obj.name() + "' has a parent");
    return;
  }
  if (World* w = World::Current()) w->MoveToScene(obj, w->persistentScene());
}

}  // namespace engine
