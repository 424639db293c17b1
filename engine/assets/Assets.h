/*
 * Gives game code static calls that return handles to asset operations, with no loader object to
 * pass around. An asset load creates its operation here and passes it to the current loader with a
 * callback that stores the typed result, so the handle can be returned before the result exists.
 * Releasing goes through one template: it releases the operation first, then picks further work by
 * the handle's result type.
 */
#pragma once
#include <memory>
#include <string_view>
#include <typeinfo>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AsyncHandle.h"
#include "engine/assets/SceneInstance.h"
#include "engine/core/Ref.h"
#include "engine/system/Quaternion.h"
#include "engine/system/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// The asset loader as game code sees it.
struct Assets {
  static AsyncHandle<Ref<GameObject>> InstantiateAsync(std::string_view address, Transform* parent = nullptr,
                                                       bool instantiateInWorldSpace = false,
                                                       bool trackHandle = true);
  static AsyncHandle<Ref<GameObject>> InstantiateAsync(std::string_view address, Vector3 position,
                                                       Quaternion rotation, Transform* parent = nullptr,
                                                       bool trackHandle = true);
  template <class T>
  static AsyncHandle<std::shared_ptr<T>> LoadAssetAsync(std::string_view address) {
    auto op = std::make_shared<detail::AsyncOp<std::shared_ptr<T>>>();
    // The callback borrows the operation through this raw pointer, so the operation must still
    // exist when the callback runs; the loader receives the shared pointer in the same call. The
    // cast from void is unchecked and relies on the object matching the typeid passed along.
    detail::AsyncOp<std::shared_ptr<T>>* raw = op.get();
    if (AssetLoader* l = AssetLoader::Current())
      l->LoadAsset(op, address, typeid(T),
                   [raw](std::shared_ptr<void> p) { raw->result = std::static_pointer_cast<T>(p); });
    else
      NoLoader(*op, address);
    // The operation exists on both paths, so valid() is true even without a loader; success has to
    // be read from Status().
    return AsyncHandle<std::shared_ptr<T>>(op);
  }
  static AsyncHandle<SceneInstance> LoadSceneAsync(std::string_view address,
                                                   LoadSceneMode mode = LoadSceneMode::Single,
                                                   bool activateOnLoad = true, int priority = 100);
  static AsyncHandle<SceneInstance> UnloadSceneAsync(const SceneInstance& instance);
  // True: the loader created it with tracking and destroys it (at the end of the frame).
  static bool ReleaseInstance(GameObject* obj);
  // Drops the loader's reference of an asset; unloads a scene; releases an instance.
  template <class T>
  static void Release(AsyncHandle<T>& handle) {
    if (!handle.valid()) return;
    ReleaseOp(*handle.op());
    // Asset handles match neither branch, so ReleaseOp is all that happens for them. An unfinished
    // scene load or instantiation also stops there, and a failed scene load yields an empty result
    // whose null scene skips the unload.
    if constexpr (std::is_same_v<T, SceneInstance>) {
      if (handle.IsDone() && handle.Result().scene) UnloadSceneAsync(handle.Result());
    } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
      if (handle.IsDone()) ReleaseInstance(handle.Result().get());
    }
  }
  static void CollectGarbage() {}

 private:
  static void NoLoader(detail::AsyncOpBase& op, std::string_view address);
  static void ReleaseOp(detail::AsyncOpBase& op);
};

}  // namespace engine
