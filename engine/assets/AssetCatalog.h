#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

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
};

}  // namespace engine
