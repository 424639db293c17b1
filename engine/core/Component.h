#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

namespace anim {
struct AnimationEvent;
}
using anim::AnimationEvent;

class GameObject;
class Transform;

// A behaviour attached to a scene object. The engine calls the hooks below (E1 lifecycle); they are
// public so that the engine can tell at AddComponent which hooks a class overrides.
class Component : public Object {
 public:
  ~Component() override;

  // A component is named as its object.
  const std::string& name() const override;
  void name(std::string n) override;

  GameObject& gameObject() const { return *gameObject_; }
  // False only while the component is being constructed, before AddComponent gives it its object.
  bool attached() const { return gameObject_ != nullptr; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void enabled(bool value);
  inline bool isActiveAndEnabled() const;  // inline below GameObject (the passes ask it constantly)
  // Destroy was called on this component or its object (it is skipped by the rest of the frame).
  inline bool markedForDestroy() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Runs the routine up to its first wait inside the call; this component owns it.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle& handle);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // A timed event of an animator or animation on this object.
  virtual void OnAnimationEvent(const AnimationEvent&) {}

 protected:
  Component() = default;

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  unsigned hooks_ = 0;           // which per-frame hooks the class overrides
  bool enabled_ = true;
  bool awoken_ = false;          // Awake ran
  bool enabledState_ = false;    // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool doomed_ = false;          // marked for destruction
  bool destroyed_ = false;       // destruction carried out
  int routineCount_ = 0;
};
using Behaviour = Component;

}  // namespace engine

#include "engine/core/GameObject.h"
