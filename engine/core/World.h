#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

// Told of every change that can show, hide, move or reorder objects and components, so that a
// pass can keep its own lists up to date instead of walking every object each frame. An object
// call names the top object of the change (its whole subtree may be concerned); it comes before
// an object leaves its place (a move, a destruction) and again once it has its new one.
class WorldObserver {
 public:
  virtual ~WorldObserver() = default;
  // Created, activated or deactivated, marked for destruction, destroyed, moved to another parent,
  // scene or sibling place.
  virtual void OnObjectChanged(GameObject& go) = 0;
  // Activated or deactivated, and nothing else: its place and components are as they were. A
  // pass whose lists keep inactive objects can take this more lightly than a move.
  virtual void OnObjectActiveChanged(GameObject& go) { OnObjectChanged(go); }
  // Attached, enabled or disabled, marked for destruction, destroyed.
  virtual void OnComponentChanged(Component& c) = 0;
};

// The engine's registry of scene objects: creation order, per-hook component lists, lifecycle,
// construction scopes, deferred destruction and scenes. Internal to the engine; game code uses
// GameObject, Component, Destroy and the asset loader.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  static World* Current();

  // Objects and components.
  GameObject& NewObject(std::string name, bool ui, Transform* parent);
  void Attach(GameObject& go, std::unique_ptr<Component> c, unsigned hooks);
  const std::vector<Component*>& allComponents() const { return allComponents_; }
  template <class F>
  void ForEachObject(F&& f) const {
    for (std::size_t i = 0; i < objects_.size(); ++i)
      if (objects_[i] && !objectDead(i)) f(*objects_[i]);
  }

  // Activation (E1.4 and E1.5).
  void SetActive(GameObject& go, bool value);
  void SetEnabled(Component& c, bool value);
  void Reparent(Transform& child, Transform* parent);
  // A transform changed its place among its siblings.
  void SiblingOrderChanged(Transform& child);

  // Observers are not owned; one removes itself before it goes.
  void AddObserver(WorldObserver* o);
  void RemoveObserver(WorldObserver* o);

  // Construction scopes hold lifecycle calls back until the outermost scope ends.
  void BeginScope();
  void EndScope();
  bool inScope() const { return scopeDepth_ > 0; }

  // Destruction.
  void MarkForDestroy(GameObject& go);
  void MarkForDestroy(Component& c);
  void DestroyLater(GameObject& go, double scaledDelay);
  void DestroyLater(Component& c, double scaledDelay);
  void DestroyNow(GameObject& go);
  void DestroyNow(Component& c);

  // Frame phases.
  void MarkTimedDestroys();  // the delayed destroys whose time has come
  void RunStartPhase();
  void RunUpdatePhase();
  void RunLateUpdatePhase();
  void RunDestroyPhase();
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  // Destroys every object (teardown and quit).
  void DestroyEverything();

  // Scenes.
  Scene& activeScene() const { return *active_; }
  void SetActiveScene(Scene& s) { active_ = &s; }
  Scene& persistentScene() const { return *persistent_; }
  Scene& NewScene(std::string name);
  // Destroys the scene's objects at once and marks it unloaded.
  void UnloadScene(Scene& s);
  std::vector<Scene*> loadedScenes() const;
  // Without a copy: the persistent scene, then the loaded scenes in load order (the order in which
  // their objects draw and take taps).
  template <class F>
  void ForEachDrawnScene(F&& f) const {
    f(*persistent_);
    for (auto& s : scenes_)
      if (s->loaded_ && s.get() != persistent_) f(*s);
  }
  // The place of the scene in that order; -1 when it is not loaded.
  int DrawnSceneRank(const Scene& s) const;
  // Roots created while a scene builder runs go to that scene.
  void SetBuildingScene(Scene* s) { building_ = s; }
  void MoveToScene(GameObject& root, Scene& s);

 private:
  struct TimedDestroy {
    Ref<GameObject> go;
    Ref<Component> comp;
    double due;
  };
  bool objectDead(std::size_t i) const;
  void AwakeNow(Component& c);
  void EnableIfEligible(Component& c);
  void DisableIfEnabled(Component& c);
  void QueueStart(Component& c);
  void RefreshHierarchy(GameObject& top, bool parentActive);
  void CollectPostOrder(GameObject& go, std::vector<GameObject*>& out);
  void DestroyObjectTree(GameObject& go);
  void DestroyComponent(Component& c, bool fromObject);
  void AddRoot(Scene& s, GameObject& go);
  void RemoveRoot(GameObject& go);
  void Compact();
  void NotifyObject(GameObject& go);
  void NotifyActive(GameObject& go);
  void NotifyComponent(Component& c);

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once destroyed
  std::vector<Component*> allComponents_;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateList_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> startSpare_;  // the storage of the last start batch, for the next
  struct PendingDestroy {
    Ref<GameObject> go;
    Ref<Component> comp;
  };
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<TimedDestroy> timed_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;    // freed at the end of the destroy phase
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<Ref<Component>> scopePending_;
  int scopeDepth_ = 0;
  bool needsCompact_ = false;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  Scene* building_ = nullptr;
  int nextSceneHandle_ = 0;
  bool tearingDown_ = false;
  std::vector<WorldObserver*> observers_;
  // The lists of one activation change, kept from one change to the next so that showing and hiding
  // an object allocates nothing once they have grown; one pair per nesting level, since a hook may
  // change another object's activation while its own change is being delivered.
  struct RefreshScratch {
    std::vector<Ref<GameObject>> changed;
    std::vector<std::pair<GameObject*, bool>> stack;
  };
  std::vector<std::unique_ptr<RefreshScratch>> refreshScratch_;
  std::size_t refreshDepth_ = 0;
};

// RAII construction scope.
class ConstructionScope {
 public:
  ConstructionScope();
  ~ConstructionScope();
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine
