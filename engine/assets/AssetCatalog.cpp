#include "engine/assets/AssetCatalog.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"

namespace engine {

namespace {

// Runs a registered loader as the load of `address`; a throw is logged and loads nothing.
std::shared_ptr<void> RunLoader(const std::string& address,
                                const std::function<std::shared_ptr<void>()>& load) {
  try {
    return load ? load() : nullptr;
  } catch (const std::exception& ex) {
    Debug::LogError("loader of asset '" + address + "' threw: " + ex.what());
  } catch (...) {
    Debug::LogError("loader of asset '" + address + "' threw");
  }
  return nullptr;
}

}  // namespace

// The preload workers and what they hand over. Everything in `slots` is read and written under
// `mutex` only; a loader itself runs outside it, on the worker's own copy of the loader function, so
// a worker shares nothing else with the main thread. The main thread takes a result under the lock
// once its slot is Done (its worker has let go of it by then).
struct AssetCatalog::Preloader {
  // Two: the largest asset goes first on one, the others follow on the second.
  static constexpr int kThreads = 2;
  enum class State { Queued, Running, Done, Taken };
  struct Slot {
    std::string address;
    std::function<std::shared_ptr<void>()> load;
    State state = State::Queued;
    bool dropped = false;  // the address was registered again: the result is not the entry's
    std::shared_ptr<void> result;
    std::vector<detail::LogCapture::Message> messages;
  };

  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Slot> slots;
  bool stop = false;
  int active = 0;  // workers that have not run out of slots
  std::vector<std::thread> workers;

  ~Preloader() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    for (auto& worker : workers) worker.join();
  }

  void Run() {
    for (;;) {
      std::size_t i = 0;
      std::string address;
      std::function<std::shared_ptr<void>()> load;
      {
        std::lock_guard lock(mutex);
        while (i < slots.size() && (slots[i].state != State::Queued || slots[i].dropped)) ++i;
        if (stop || i == slots.size()) {
          --active;
          changed.notify_all();
          return;
        }
        slots[i].state = State::Running;
        address = slots[i].address;
        load = slots[i].load;
      }
      std::shared_ptr<void> result;
      std::vector<detail::LogCapture::Message> messages;
      {
        detail::LogCapture capture;
        result = RunLoader(address, load);
        messages = capture.Take();
      }
      {
        std::lock_guard lock(mutex);
        slots[i].result = std::move(result);
        slots[i].messages = std::move(messages);
        slots[i].state = State::Done;
      }
      changed.notify_all();
    }
  }
};

AssetCatalog::AssetCatalog() = default;
AssetCatalog::~AssetCatalog() = default;

void AssetCatalog::Preload(const std::vector<std::string>& addresses) {
  if (!preloader_) preloader_ = std::make_unique<Preloader>();
  Preloader& p = *preloader_;
  std::unique_lock lock(p.mutex);
  int added = 0;
  for (const std::string& address : addresses) {
    const Entry* e = Find(address);
    if (!e || e->kind != Kind::Asset) continue;
    p.slots.push_back({address, e->load});
    ++added;
  }
  if (added == 0) return;
  // Workers that ran out of slots have ended or are about to: new ones take the new slots.
  if (p.active == 0 && !p.workers.empty()) {
    lock.unlock();
    for (auto& worker : p.workers) worker.join();
    p.workers.clear();
    lock.lock();
  }
  while (p.active < std::min(added, Preloader::kThreads)) {
    ++p.active;
    p.workers.emplace_back([&p] { p.Run(); });
  }
}

void AssetCatalog::Put(std::string address, Entry e) {
  if (preloader_) {
    std::lock_guard lock(preloader_->mutex);
    for (auto& slot : preloader_->slots) {
      if (slot.address != address) continue;
      slot.dropped = true;
      slot.result.reset();
      slot.messages.clear();
    }
  }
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
  if (preloader_) {
    Preloader& p = *preloader_;
    std::unique_lock lock(p.mutex);
    for (std::size_t i = 0; i < p.slots.size(); ++i) {
      if (p.slots[i].address != address || p.slots[i].dropped || p.slots[i].state == Preloader::State::Taken)
        continue;
      // Not started yet: this load runs the loader itself, as without a preload.
      if (p.slots[i].state == Preloader::State::Queued) {
        p.slots[i].state = Preloader::State::Taken;
        break;
      }
      // Only this thread adds slots, so the index stays valid while the worker finishes it.
      p.changed.wait(lock, [&p, i] { return p.slots[i].state == Preloader::State::Done; });
      Preloader::Slot& slot = p.slots[i];
      slot.state = Preloader::State::Taken;
      std::shared_ptr<void> result = std::move(slot.result);
      std::vector<detail::LogCapture::Message> messages = std::move(slot.messages);
      slot.result.reset();
      slot.messages.clear();
      lock.unlock();
      detail::Replay(messages);
      return result;
    }
  }
  // A copy: the loader may register assets and so replace the entry.
  auto load = e->load;
  return RunLoader(std::string(address), load);
}

}  // namespace engine
