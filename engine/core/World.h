#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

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

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once destroyed
  std::vector<Component*> allComponents_;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateList_;
  std::vector<Component*> startQueue_;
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
