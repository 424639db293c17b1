#pragma once
#include <memory>
#include <utility>

namespace Kestovar {

// The one loaded instance of a registry asset (tables, sounds, colours), reached by its class.
template <class T>
class SingletonScriptableObject {
 public:
  // The loaded asset; none before start-up has loaded it.
  static T* Instance() { return Slot().get(); }
  static bool IsCreate() { return Slot() != nullptr; }
  // Installs the loaded asset (the start-up loader, or a test's fixture); none forgets it.
  static void SetInstance(std::shared_ptr<T> instance) { Slot() = std::move(instance); }

 private:
  static std::shared_ptr<T>& Slot() {
    static std::shared_ptr<T> s_Instance;
    return s_Instance;
  }
};

}  // namespace Kestovar
