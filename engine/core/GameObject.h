#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
namespace ui {
class RectTransform;
}

namespace detail {
enum Hook : unsigned { kHookStart = 1, kHookUpdate = 2, kHookLateUpdate = 4 };

// A class overrides a hook when &T::Hook is not Component's public one (a hook redeclared
// non-public is inaccessible here, which also means it was overridden).
template <class T>
constexpr unsigned HooksOf() {
  unsigned m = 0;
  if constexpr (requires { &T::Start; }) {
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) m |= kHookStart;
  } else {
    m |= kHookStart;
  }
  if constexpr (requires { &T::Update; }) {
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
  } else {
    m |= kHookUpdate;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  } else {
    m |= kHookLateUpdate;
  }
  return m;
}
}  // namespace detail

// A scene object: a transform, an ordered list of components, and its place in the hierarchy.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new object under parent (a root of the active scene when null).
  static Ref<GameObject> Create(std::string name, Transform* parent = nullptr);
  // The same with a RectTransform.
  static Ref<GameObject> CreateUI(std::string name, Transform* parent = nullptr);

  Transform& transform() const { return *transform_; }
  ui::RectTransform* rectTransform() const;  // null when not UI

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  const std::string& tag() const { return tag_; }
  void tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void layer(int l) { layer_ = l; }
  Scene& scene() const;
  // Destroy was called on it or an ancestor.
  bool markedForDestroy() const { return doomed_; }

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& r = *c;
    Attach(std::move(c), detail::HooksOf<T>());
    return r;
  }
  // First T (or derived) in add order; T may also be Transform or RectTransform.
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_base_of_v<Transform, T>) {
      return detail::CastTo<T>(transform_.get());
    } else {
      for (auto& c : components_)
        if (!c->destroyed_)
          if (T* t = detail::CastTo<T>(c.get())) return t;
      return nullptr;
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    CollectComponents(out);
    return out;
  }
  // f(T&) for each T (or derived) in add order, without building a list (the per-frame passes).
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
      if (!components_[i]->destroyed_)
        if (T* t = detail::CastTo<T>(components_[i].get())) f(*t);
  }
  // Self first, then descendants in pre-order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitPreOrder(includeInactive, [&](const GameObject& g) {
      found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitPreOrder(includeInactive, [&](const GameObject& g) {
      g.CollectComponents(out);
      return true;
    });
    return out;
  }
  // Self, then ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_.get(); t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component joins the object or leaves it (destroyed), never otherwise: a
  // pass that looks up the same components every frame keeps what it found while this stays put.
  std::uint32_t componentsVersion() const { return componentsVersion_; }

  // Makes the object clonable by Instantiate: the function builds a pristine copy under parent.
  void SetPrototype(std::function<Ref<GameObject>(Transform* parent)> prototype) {
    prototype_ = std::move(prototype);
  }
  const std::function<Ref<GameObject>(Transform* parent)>& prototype() const { return prototype_; }

  // Without "/": the first active object of that name in creation order; with "/": a path of
  // names from a root object. Inactive objects are never found.
  static GameObject* Find(std::string_view nameOrPath);

 private:
  friend class World;
  friend class Transform;
  GameObject(std::string name, bool ui);
  void Attach(std::unique_ptr<Component> c, unsigned hooks);
  template <class T>
  void CollectComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (T* t = detail::CastTo<T>(c.get())) out.push_back(t);
  }
  // fn returns false to stop.
  bool VisitPreOrder(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;

  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint32_t componentsVersion_ = 1;  // 0 is left to readers that have not looked yet
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool doomed_ = false;
  bool destroyQueued_ = false;
  std::size_t worldIndex_ = 0;
  Scene* scene_ = nullptr;  // roots only; children answer their root's scene
  std::function<Ref<GameObject>(Transform* parent)> prototype_;
};

// Clones through the original's prototype, then copies name, activeSelf, tag, layer and the local
// placement. worldPositionStays false keeps the template's local placement under parent.
Ref<GameObject> Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent);

namespace detail {
// Every live component in creation order (skips destroyed ones).
const std::vector<Component*>& AllComponents();
}  // namespace detail

// First match in creation order among active objects (all objects with includeInactive).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Component* c : detail::AllComponents()) {
    if (!c || c->markedForDestroy()) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (T* t = detail::CastTo<T>(c)) return t;
  }
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Component* c : detail::AllComponents()) {
    if (!c || c->markedForDestroy()) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (T* t = detail::CastTo<T>(c)) out.push_back(t);
  }
  return out;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}
bool Component::markedForDestroy() const {
  return doomed_ || destroyed_ || (gameObject_ && gameObject_->markedForDestroy());
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
