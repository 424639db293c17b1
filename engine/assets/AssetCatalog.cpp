#include "engine/assets/AssetCatalog.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"

namespace engine {

void AssetCatalog::Put(std::string address, Entry e) {
  auto it = entries_.find(address);
  if (it != entries_.end()) {
    Debug::LogWarning("asset address '" + address + "' registered again: the earlier entry is replaced");
    it->second = std::move(e);
    return;
  }
  entries_.emplace(std::move(address), std::move(e));
}

void AssetCatalog::RegisterTemplate(std::string address, std::string rootName, TemplateBuilder builder,
                                    bool ui) {
  Entry e;
  e.kind = Kind::Template;
  e.rootName = std::move(rootName);
  e.ui = ui;
  e.templateBuilder = std::move(builder);
  Put(std::move(address), std::move(e));
}

void AssetCatalog::RegisterScene(std::string address, SceneBuilder builder) {
  Entry e;
  e.kind = Kind::Scene;
  e.sceneBuilder = std::move(builder);
  Put(std::move(address), std::move(e));
}

void AssetCatalog::RegisterAssetErased(std::string address, std::type_index type,
                                       std::function<std::shared_ptr<void>()> load) {
  Entry e;
  e.kind = Kind::Asset;
  e.load = std::move(load);
  e.type = type;
  Put(std::move(address), std::move(e));
}

const AssetCatalog::Entry* AssetCatalog::Find(std::string_view address) const {
  auto it = entries_.find(address);
  return it == entries_.end() ? nullptr : &it->second;
}

bool AssetCatalog::Has(std::string_view address) const { return Find(address) != nullptr; }

AssetCatalog::Kind AssetCatalog::KindOf(std::string_view address) const {
  const Entry* e = Find(address);
  return e ? e->kind : Kind::None;
}

Ref<GameObject> AssetCatalog::BuildNow(std::string_view address, Transform* parent) {
  const Entry* e = Find(address);
  if (!e || e->kind != Kind::Template) {
    Debug::LogError("no template registered at address '" + std::string(address) + "'");
    return {};
  }
  if (parent && !parent->isAlive()) {
    Debug::LogWarning("template '" + std::string(address) +
                      "' built under a destroyed parent: nothing created");
    return {};
  }
  // Copies: the builder may register templates and so move the entry.
  std::string name = e->rootName;
  bool ui = e->ui;
  TemplateBuilder builder = e->templateBuilder;
  std::string addr(address);
  Ref<GameObject> root;
  {
    ConstructionScope scope;
    root = ui ? GameObject::CreateUI(name, parent) : GameObject::Create(name, parent);
    if (!root) return {};
    try {
      if (builder) builder(*root);
    } catch (const std::exception& ex) {
      Debug::LogError("builder of template '" + addr + "' threw: " + ex.what());
    } catch (...) {
      Debug::LogError("builder of template '" + addr + "' threw");
    }
    if (root) root->SetPrototype([this, addr](Transform* p) { return BuildNow(addr, p); });
  }
  return root;
}

bool AssetCatalog::BuildScene(std::string_view address, Scene& scene) {
  const Entry* e = Find(address);
  if (!e || e->kind != Kind::Scene) return false;
  SceneBuilder builder = e->sceneBuilder;
  World* w = World::Current();
  {
    ConstructionScope scope;
    if (w) w->SetBuildingScene(&scene);
    try {
      if (builder) builder(scene);
    } catch (const std::exception& ex) {
      Debug::LogError("builder of scene '" + std::string(address) + "' threw: " + ex.what());
    } catch (...) {
      Debug::LogError("builder of scene '" + std::string(address) + "' threw");
    }
    if (w) w->SetBuildingScene(nullptr);
  }
  return true;
}

std::shared_ptr<void> AssetCatalog::LoadAsset(std::string_view address, std::type_index type,
                                              bool& typeMismatch) {
  typeMismatch = false;
  const Entry* e = Find(address);
  if (!e || e->kind != Kind::Asset) return nullptr;
  if (e->type != type) {
    typeMismatch = true;
    return nullptr;
  }
  auto load = e->load;
  try {
    return load ? load() : nullptr;
  } catch (const std::exception& ex) {
    Debug::LogError("loader of asset '" + std::string(address) + "' threw: " + ex.what());
  } catch (...) {
    Debug::LogError("loader of asset '" + std::string(address) + "' threw");
  }
  return nullptr;
}

}  // namespace engine
