#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

using TemplateBuilder = std::function<void(GameObject& root)>;  // fills a fresh root object
using SceneBuilder = std::function<void(Scene& scene)>;         // creates the scene's root objects

// Maps an address to a template, a scene or a registry asset.
class AssetCatalog {
 public:
  enum class Kind { None, Template, Scene, Asset };

  AssetCatalog();
  // Waits for the preload worker's loader of the moment, if any, and drops what it left.
  ~AssetCatalog();
  AssetCatalog(const AssetCatalog&) = delete;
  AssetCatalog& operator=(const AssetCatalog&) = delete;

  // Registering an address again replaces the earlier entry (with a warning).
  void RegisterTemplate(std::string address, std::string rootName, TemplateBuilder builder, bool ui = false);
  void RegisterScene(std::string address, SceneBuilder builder);
  template <class T>
  void RegisterAsset(std::string address, std::function<std::shared_ptr<T>()> load) {
    RegisterAssetErased(std::move(address), typeid(T), [load = std::move(load)]() -> std::shared_ptr<void> {
      return load ? std::shared_ptr<void>(load()) : nullptr;
    });
  }
  bool Has(std::string_view address) const;
  Kind KindOf(std::string_view address) const;

  // Builds a template at once. Inside a builder it joins the builder's construction scope (its
  // lifecycle runs with the outer one's); outside one it builds and awakens at once.
  Ref<GameObject> BuildNow(std::string_view address, Transform* parent);

  // Starts running the loaders of these registered assets on worker threads (two), taken in this
  // order, so that the load that asks for one later takes its result instead of running it. Nothing
  // else changes: an operation still completes in the completion phase that would have completed
  // it, and what a loader logged is written then, on the main thread, in its order. A load that
  // comes before the
  // worker reached its address runs the loader itself; one that comes while the worker runs it waits
  // for it. A result is taken once (a later load runs the loader again); registering the address
  // again drops it. Addresses that name no registered asset are left out.
  void Preload(const std::vector<std::string>& addresses);

  // Loader internals.
  bool BuildScene(std::string_view address, Scene& scene);
  std::shared_ptr<void> LoadAsset(std::string_view address, std::type_index type, bool& typeMismatch);

 private:
  struct Entry {
    Kind kind = Kind::None;
    std::string rootName;
    bool ui = false;
    TemplateBuilder templateBuilder;
    SceneBuilder sceneBuilder;
    std::function<std::shared_ptr<void>()> load;
    std::type_index type = typeid(void);
  };
  void RegisterAssetErased(std::string address, std::type_index type,
                           std::function<std::shared_ptr<void>()> load);
  void Put(std::string address, Entry e);
  const Entry* Find(std::string_view address) const;

  std::map<std::string, Entry, std::less<>> entries_;
  struct Preloader;
  std::unique_ptr<Preloader> preloader_;
};

}  // namespace engine
