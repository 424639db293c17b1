#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Kestovar {

// Base of a component that exists once per run: found by its type name or made on first access,
// and kept across scene loads.
template <class T>
class Singleton : public engine::Component {
 public:
  // The registered instance; else the T of the scene object named after T; else a new object of
  // that name with a T.
  static T* Instance() {
    if (T* t = Slot().get()) return t;
    const std::string name = engine::ShortTypeName<T>();
    engine::GameObject* found = engine::GameObject::Find(name);
    if (!found) found = engine::GameObject::Create(name).get();
    T* t = found->GetComponent<T>();
    if (!t) t = &found->template AddComponent<T>();
    Register(t);
    return t;
  }
  // Whether an instance is registered, without making one.
  static bool HasInstance() { return Slot().get() != nullptr; }
  static void Register(T* instance) { Slot() = engine::Ref<T>(instance); }
  // Destroys the registered component (not its object) and forgets it.
  static void Destroy() {
    if (T* t = Slot().get()) engine::Destroy(t);
    Slot().reset();
  }

  // Derived classes that override Awake call this first.
  void Awake() override {
    if (!gameObject().transform().parent()) engine::DontDestroyOnLoad(gameObject());
  }

 private:
  static engine::Ref<T>& Slot() {
    static engine::Ref<T> instance;
    static const bool resetRegistered = [] {
      engine::Engine::OnReset([] { instance.reset(); });
      return true;
    }();
    (void)resetRegistered;
    return instance;
  }
};

}  // namespace Kestovar
