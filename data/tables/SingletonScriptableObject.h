#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "data/tables/ILoader.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Debug.h"
#include "engine/routine/Routine.h"

namespace Kestovar {

// The one loaded instance of a registry asset (tables, sounds, colours), loaded by its type name.
template <class T>
class SingletonScriptableObject {
 public:
  // Loads T from the address named after its type, calls its Load, and keeps it. An asset
  // already loaded is kept as it is; a failed load leaves none (the loader has logged why).
  static engine::Routine Create() {
    static_assert(std::is_base_of_v<ILoader, T>, "a registry asset implements ILoader");
    if (IsCreate()) co_return;
    const std::string address = engine::ShortTypeName<T>();
    auto handle = engine::Assets::LoadAssetAsync<T>(address);
    co_await handle;
    std::shared_ptr<T> loaded = handle.Result();
    // The slot holds the asset; the loader keeps no copy of its own, so that a Create after
    // SetInstance(nullptr) reads the files again (a retry after broken content was mended).
    engine::Assets::Release(handle);
    if (!loaded) {
      engine::Debug::LogWarning("registry '" + address + "' did not load");
      co_return;
    }
    Slot() = loaded;
    static_cast<ILoader&>(*loaded).Load();
  }

  // The loaded asset; none before it has loaded.
  static T* Instance() { return Slot().get(); }
  static bool IsCreate() { return Slot() != nullptr; }
  // Installs an asset as it is (a test's fixture, Load()ed by the test); none forgets it.
  static void SetInstance(std::shared_ptr<T> instance) { Slot() = std::move(instance); }

 private:
  static std::shared_ptr<T>& Slot() {
    static std::shared_ptr<T> s_Instance;
    static const bool resetRegistered = [] {
      engine::Engine::OnReset([] { s_Instance.reset(); });
      return true;
    }();
    (void)resetRegistered;
    return s_Instance;
  }
};

}  // namespace Kestovar
