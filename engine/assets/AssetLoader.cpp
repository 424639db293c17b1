/*
 * Turns load, instantiate and unload requests into operations that complete at least one frame
 * later. A request pairs an operation with a closure that does the real work, and Queue stores
 * both in pending_. RunCompletions runs the closures that are due, sets the outcome and calls the
 * listeners. The Assets functions forward to the loader in gLoader, or return an operation that
 * stays pending when there is none. Loaded assets are counted by address, tracked instances are
 * found by instance id, and scene loads are remembered until their scene is unloaded.
 */
#include "engine/assets/AssetLoader.h"

#include <algorithm>
#include <exception>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
AssetLoader* gLoader = nullptr;
}

// ---- operations ----

namespace detail {
AsyncOpBase::~AsyncOpBase() = default;

// An empty function gets id 0 and is not stored. On a finished operation the listener is both
// stored and scheduled by id, so RemoveListener can still cancel it before its turn.
ListenerId AsyncOpBase::AddListener(std::function<void()> fn) {
  if (!fn) return 0;
  ListenerId id = ++nextId_;
  listeners_.push_back({id, std::move(fn)});
  // Already done: it runs in the next completion phase, never inside this call.
  if (done) {
    if (gLoader)
      gLoader->ScheduleLateListener(shared_from_this(), id);
    else
      Debug::LogWarning("completion callback on '" + address + "' without a running engine never runs");
  }
  return id;
}

void AsyncOpBase::RemoveListener(ListenerId id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void AsyncOpBase::AddReleasedHook(std::function<void()> fn) {
  if (!fn) return;
  if (released) {
    Debug::LogWarning("OnReleased on an operation already released: ignored");
    return;
  }
  releasedHooks_.push_back(std::move(fn));
}

void AsyncOpBase::Complete(AsyncStatus s) {
  if (done) return;
  status = s;
  // Set before the callbacks run, so a listener added from inside one takes the late path in
  // AddListener, and a nested Complete returns at the guard.
  done = true;
  // In registration order, once each; callbacks added meanwhile run in the next phase.
  auto now = std::move(listeners_);
  listeners_.clear();
  for (auto& l : now) {
    try {
      l.fn();
    } catch (const std::exception& e) {
      Debug::LogError("completion callback of '" + address + "' threw: " + e.what());
    } catch (...) {
      Debug::LogError("completion callback of '" + address + "' threw");
    }
  }
}

// A listener removed after it was scheduled is no longer found, and nothing runs.
void AsyncOpBase::RunListener(ListenerId id) {
  auto it =
      std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
  if (it == listeners_.end()) return;
  auto fn = std::move(it->fn);
  // Taken out before the call, so it runs once and the callback may itself add or remove
  // listeners.
  listeners_.erase(it);
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogError("completion callback of '" + address + "' threw: " + e.what());
  } catch (...) {
    Debug::LogError("completion callback of '" + address + "' threw");
  }
}

void AsyncOpBase::RunReleasedHooks() {
  if (released) return;
  // Marked before the hooks run: a hook that releases again returns at the guard, and one that
  // adds a hook is refused by AddReleasedHook.
  released = true;
  auto hooks = std::move(releasedHooks_);
  releasedHooks_.clear();
  for (auto& h : hooks) {
    try {
      h();
    } catch (const std::exception& e) {
      Debug::LogError("released hook of '" + address + "' threw: " + e.what());
    } catch (...) {
      Debug::LogError("released hook of '" + address + "' threw");
    }
  }
}
}  // namespace detail

// ---- the loader ----

AssetLoader::AssetLoader(AssetCatalog& catalog) : catalog_(catalog) { gLoader = this; }

AssetLoader::~AssetLoader() {
  Reset();
  // A newer loader may have taken over gLoader; destroying the older one must not clear it.
  if (gLoader == this) gLoader = nullptr;
}

AssetLoader* AssetLoader::Current() { return gLoader; }

int AssetLoader::LatencyOf(const std::string& address) const {
  auto it = latencyByAddress_.find(address);
  return it != latencyByAddress_.end() ? it->second : latency_;
}

// Uses up one failure when a request is queued, not when it completes. With a count of 2, the
// first call leaves 1, the second erases the entry and the third returns false.
bool AssetLoader::TakeScriptedFailure(const std::string& address) {
  auto it = failures_.find(address);
  if (it == failures_.end() || it->second <= 0) return false;
  if (--it->second == 0) failures_.erase(it);
  return true;
}

// The address must be set on the operation beforehand, since latency, hold and scripted failure
// are looked up by it. With latency 3 at frame 10 the entry is due at frame 13.
void AssetLoader::Queue(std::shared_ptr<detail::AsyncOpBase> op, std::function<bool()> complete) {
  PendingOp p;
  // The next frame at the earliest, whatever the phase of this call.
  p.dueFrame = Time::frameCount() + LatencyOf(op->address);
  p.held = held_.count(op->address) > 0;
  p.readySeq = ++seq_;
  // The failing closure replaces the real one, so the work never starts, but the request still
  // waits out its latency or hold.
  if (TakeScriptedFailure(op->address)) {
    std::string address = op->address;
    complete = [address] {
      Debug::LogWarning("scripted failure of the load of '" + address + "'");
      return false;
    };
  }
  p.op = std::move(op);
  p.complete = std::move(complete);
  pending_.push_back(std::move(p));
}

AsyncHandle<Ref<GameObject>> AssetLoader::Instantiate(std::string_view address, Transform* parent,
                                                      bool worldSpace, std::optional<Vector3> position,
                                                      std::optional<Quaternion> rotation, bool track) {
  auto op = std::make_shared<detail::AsyncOp<Ref<GameObject>>>();
  op->address = std::string(address);
  op->kind = detail::AsyncOpBase::Kind::Instance;
  detail::AsyncOp<Ref<GameObject>>* raw = op.get();
  Ref<Transform> parentRef(parent);
  // A null parentRef at completion can mean that no parent was given or that it has died; this
  // flag tells the two apart.
  bool hasParent = parent != nullptr;
  std::string addr(address);
  Queue(op, [this, raw, addr, parentRef, hasParent, worldSpace, position, rotation, track]() {
    if (catalog_.KindOf(addr) != AssetCatalog::Kind::Template) {
      Debug::LogError("no template registered at address '" + addr + "'");
      return false;
    }
    Transform* p = parentRef.get();
    if (hasParent && (!p || p->gameObject().markedForDestroy())) {
      Debug::LogWarning("the parent of '" + addr + "' was destroyed before it loaded: nothing created");
      return false;
    }
    Ref<GameObject> root;
    {
      // BuildNow joins this scope, so the new object's lifecycle waits until its parent and pose
      // are set below.
      ConstructionScope scope;
      root = catalog_.BuildNow(addr, worldSpace || position ? nullptr : p);
      if (GameObject* g = root.get()) {
        if (worldSpace && p) g->transform().SetParent(p, true);
        if (position) {
          if (p) g->transform().SetParent(p, false);
          g->transform().position(*position);
          g->transform().rotation(rotation.value_or(Quaternion::identity()));
        }
      }
    }
    // Tested after the scope closes, because the lifecycle that runs then may already have
    // destroyed the object.
    if (!root) return false;
    raw->result = root;
    if (track) {
      int id = root->GetInstanceID();
      tracked_[id] = root;
      // Also removes the entry when the object is destroyed by other means than ReleaseInstance.
      root->AddDestroyListener([this, id] { tracked_.erase(id); });
    }
    return true;
  });
  return AsyncHandle<Ref<GameObject>>(op);
}

// The cache is consulted at completion, so two requests of one type queued together share one
// load: the first stores the object with refs 1, the second raises it to 2, and two ReleaseAsset
// calls drop it.
void AssetLoader::LoadAsset(std::shared_ptr<detail::AsyncOpBase> op, std::string_view address,
                            std::type_index type, std::function<void(std::shared_ptr<void>)> store) {
  op->address = std::string(address);
  op->kind = detail::AsyncOpBase::Kind::Asset;
  std::string addr(address);
  detail::AsyncOpBase* raw = op.get();   // the pending entry owns the operation until it completes
  Queue(op, [this, raw, addr, type, store = std::move(store)]() {
    // Released before it completed: the caller let go already, so the loader takes no reference
    // for it (the release had none to drop) and the asset can still be unloaded.
    const bool keep = !raw->released;
    auto it = assets_.find(addr);
    // A cached object of another type is no hit, since `store` receives an untyped pointer; the
    // catalog then checks the type asked for.
    if (it != assets_.end() && it->second.type == type) {
      if (keep) ++it->second.refs;
      store(it->second.object);
      return true;
    }
    if (catalog_.KindOf(addr) != AssetCatalog::Kind::Asset) {
      Debug::LogError("no asset registered at address '" + addr + "'");
      return false;
    }
    bool mismatch = false;
    auto obj = catalog_.LoadAsset(addr, type, mismatch);
    if (mismatch) {
      Debug::LogError("asset '" + addr + "' is not of the type asked for");
      return false;
    }
    if (!obj) {
      Debug::LogError("asset '" + addr + "' could not be loaded");
      return false;
    }
    if (keep) assets_[addr] = {obj, type, 1};
    store(obj);
    return true;
  });
}

AsyncHandle<SceneInstance> AssetLoader::LoadScene(std::string_view address, LoadSceneMode mode) {
  auto op = std::make_shared<detail::AsyncOp<SceneInstance>>();
  op->address = std::string(address);
  op->kind = detail::AsyncOpBase::Kind::SceneLoad;
  detail::AsyncOp<SceneInstance>* raw = op.get();
  std::weak_ptr<detail::AsyncOp<SceneInstance>> weak = op;
  std::string addr(address);
  Queue(op, [this, raw, weak, addr, mode]() {
    World* w = World::Current();
    if (!w) return false;
    if (catalog_.KindOf(addr) != AssetCatalog::Kind::Scene) {
      Debug::LogError("no scene registered at address '" + addr + "'");
      return false;
    }
    // Copied before NewScene, so the new scene is not among those unloaded in Single mode.
    auto previous = w->loadedScenes();
    Scene& scene = w->NewScene(addr);
    // Objects made by the old scenes' last hooks already land in the new one.
    w->SetActiveScene(scene);
    if (mode == LoadSceneMode::Single) {
      for (Scene* old : previous) {
        w->UnloadScene(*old);
        ReleaseSceneOps(old);
      }
    }
    // BuildScene logs a builder that throws and still returns, so the load then succeeds with
    // whatever was built.
    catalog_.BuildScene(addr, scene);
    raw->result = SceneInstance{&scene};
    // Keeps the load operation alive until its scene is unloaded, when ReleaseSceneOps runs its
    // released hooks.
    if (auto strong = weak.lock()) sceneOps_[&scene] = strong;
    return true;
  });
  return AsyncHandle<SceneInstance>(op);
}

// The scene's name serves as the address, so latency, hold and scripted failures set for that name
// apply to its unload too. A null scene still gets an operation, which fails on completion.
AsyncHandle<SceneInstance> AssetLoader::UnloadScene(const SceneInstance& instance) {
  auto op = std::make_shared<detail::AsyncOp<SceneInstance>>();
  Scene* scene = instance.scene;
  op->address = scene ? scene->name() : std::string("(no scene)");
  op->kind = detail::AsyncOpBase::Kind::SceneUnload;
  detail::AsyncOp<SceneInstance>* raw = op.get();
  Queue(op, [this, raw, scene]() {
    World* w = World::Current();
    if (!w || !scene || !scene->isLoaded()) {
      Debug::LogWarning("UnloadSceneAsync of a scene that is not loaded");
      return false;
    }
    w->UnloadScene(*scene);
    ReleaseSceneOps(scene);
    raw->result = SceneInstance{scene};
    return true;
  });
  return AsyncHandle<SceneInstance>(op);
}

void AssetLoader::ReleaseSceneOps(Scene* scene) {
  auto it = sceneOps_.find(scene);
  if (it == sceneOps_.end()) return;
  auto op = it->second;
  // Erased before the hooks run; the local copy keeps the operation alive meanwhile.
  sceneOps_.erase(it);
  op->RunReleasedHooks();
}

// Destroys only instances made with tracking. Others return false, as does a second release,
// because the entry is erased before Destroy.
bool AssetLoader::ReleaseInstance(GameObject* obj) {
  if (!obj || !obj->isAlive()) return false;
  auto it = tracked_.find(obj->GetInstanceID());
  if (it == tracked_.end() || it->second.get() != obj) return false;
  tracked_.erase(it);
  Destroy(obj);
  return true;
}

// Drops one reference, and the cache entry with the last one; shared_ptr copies held elsewhere
// keep the object alive.
void AssetLoader::ReleaseAsset(const std::string& address) {
  auto it = assets_.find(address);
  if (it == assets_.end()) return;
  if (--it->second.refs <= 0) assets_.erase(it);
}

void AssetLoader::ScheduleLateListener(std::shared_ptr<detail::AsyncOpBase> op, ListenerId id) {
  late_.push_back({std::move(op), id, Time::frameCount() + 1});
}

// Due entries are moved out first, as closures and callbacks may queue requests and so change
// pending_. An operation's callbacks finish before the next closure starts.
void AssetLoader::RunCompletions() {
  int frame = Time::frameCount();
  std::vector<PendingOp> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!it->held && it->dueFrame <= frame) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Release hands out a new readySeq: if A took 1 and was held while B took 2, releasing A gives
  // it 3, so B goes first when both fall due together.
  std::stable_sort(due.begin(), due.end(),
                   [](const PendingOp& a, const PendingOp& b) { return a.readySeq < b.readySeq; });
  for (auto& p : due) {
    bool ok = false;
    try {
      ok = p.complete();
    } catch (const std::exception& e) {
      Debug::LogError("loading '" + p.op->address + "' threw: " + e.what());
    } catch (...) {
      Debug::LogError("loading '" + p.op->address + "' threw");
    }
    // A closure that threw leaves `ok` false, so its operation fails instead of staying pending.
    p.op->Complete(ok ? AsyncStatus::Succeeded : AsyncStatus::Failed);
  }
  // Callbacks registered on operations already done.
  std::vector<Late> lateNow;
  for (auto it = late_.begin(); it != late_.end();) {
    if (it->dueFrame <= frame) {
      lateNow.push_back(std::move(*it));
      it = late_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& l : lateNow) l.op->RunListener(l.id);
}

// Uses the same tests as RunCompletions; held entries do not count, however old they are.
bool AssetLoader::HasDue(int frame) const {
  for (const auto& p : pending_)
    if (!p.held && p.dueFrame <= frame) return true;
  for (const auto& l : late_)
    if (l.dueFrame <= frame) return true;
  return false;
}

// Pending operations are dropped without completing, so their listeners do not run. Tracked
// instances are forgotten, not destroyed.
void AssetLoader::Reset() {
  pending_.clear();
  late_.clear();
  tracked_.clear();
  assets_.clear();
  sceneOps_.clear();
  held_.clear();
  failures_.clear();
  latencyByAddress_.clear();
  latency_ = 1;
}

// Affects requests queued from now on; pending entries keep their due frame.
void AssetLoader::SetLatency(int frames) {
  if (frames < 1) {
    Debug::LogWarning("loader latency below one frame is raised to one: nothing completes inside the call");
    frames = 1;
  }
  latency_ = frames;
}

void AssetLoader::SetLatency(std::string_view address, int frames) {
  if (frames < 1) {
    Debug::LogWarning("loader latency below one frame is raised to one: nothing completes inside the call");
    frames = 1;
  }
  latencyByAddress_[std::string(address)] = frames;
}

// Covers later requests through held_ and those already pending through their own flag.
void AssetLoader::Hold(std::string_view address) {
  held_[std::string(address)] = true;
  for (auto& p : pending_)
    if (p.op->address == address) p.held = true;
}

void AssetLoader::Release(std::string_view address) {
  held_.erase(std::string(address));
  // Released operations complete in the next completion phase, in release order.
  for (auto& p : pending_)
    if (p.held && p.op->address == address) {
      p.held = false;
      // An entry due at frame 15 and released at 12 still waits for 15; released at 20, it is due
      // at 21.
      p.dueFrame = std::max(p.dueFrame, Time::frameCount() + 1);
      p.readySeq = ++seq_;
    }
}

void AssetLoader::ReleaseAll() {
  // Names are collected first because Release erases from held_. A name listed twice does no harm:
  // the second Release finds nothing held.
  std::vector<std::string> addresses;
  for (auto& [a, h] : held_) addresses.push_back(a);
  for (auto& p : pending_)
    if (p.held) addresses.push_back(p.op->address);
  for (auto& a : addresses) Release(a);
}

// Counts add up: 2 and then 1 make the next three requests for the address fail. Requests already
// queued are unaffected.
void AssetLoader::Fail(std::string_view address, int times) {
  if (times > 0) failures_[std::string(address)] += times;
}

std::vector<std::string> AssetLoader::Pending() const {
  std::vector<std::string> out;
  for (auto& p : pending_) out.push_back(p.op->address);
  return out;
}

// ---- the facade ----

AsyncHandle<Ref<GameObject>> Assets::InstantiateAsync(std::string_view address, Transform* parent,
                                                      bool instantiateInWorldSpace, bool trackHandle) {
  if (!gLoader) {
    auto op = std::make_shared<detail::AsyncOp<Ref<GameObject>>>();
    NoLoader(*op, address);
    return AsyncHandle<Ref<GameObject>>(op);
  }
  return gLoader->Instantiate(address, parent, instantiateInWorldSpace, std::nullopt, std::nullopt,
                              trackHandle);
}

AsyncHandle<Ref<GameObject>> Assets::InstantiateAsync(std::string_view address, Vector3 position,
                                                      Quaternion rotation, Transform* parent,
                                                      bool trackHandle) {
  if (!gLoader) {
    auto op = std::make_shared<detail::AsyncOp<Ref<GameObject>>>();
    NoLoader(*op, address);
    return AsyncHandle<Ref<GameObject>>(op);
  }
  return gLoader->Instantiate(address, parent, false, position, rotation, trackHandle);
}

// The two unnamed parameters are ignored: the scene is built during completion whatever they say.
AsyncHandle<SceneInstance> Assets::LoadSceneAsync(std::string_view address, LoadSceneMode mode, bool, int) {
  if (!gLoader) {
    auto op = std::make_shared<detail::AsyncOp<SceneInstance>>();
    NoLoader(*op, address);
    return AsyncHandle<SceneInstance>(op);
  }
  return gLoader->LoadScene(address, mode);
}

AsyncHandle<SceneInstance> Assets::UnloadSceneAsync(const SceneInstance& instance) {
  if (!gLoader) {
    auto op = std::make_shared<detail::AsyncOp<SceneInstance>>();
    NoLoader(*op, "scene unload");
    return AsyncHandle<SceneInstance>(op);
  }
  return gLoader->UnloadScene(instance);
}

bool Assets::ReleaseInstance(GameObject* obj) { return gLoader && gLoader->ReleaseInstance(obj); }

void Assets::NoLoader(detail::AsyncOpBase& op, std::string_view address) {
  // Without an engine nothing ever completes; the handle stays pending.
  op.address = std::string(address);
  Debug::LogWarning("asset request '" + std::string(address) +
                    "' without a running engine: it never completes");
}

// The reference is dropped before RunReleasedHooks sets `released`; in the reverse order the test
// would fail and the count would never fall. A second release finds the flag set and does nothing.
// Before completion there is no reference to drop, and the flag tells LoadAsset's closure not to
// take one.
void Assets::ReleaseOp(detail::AsyncOpBase& op) {
  if (op.kind == detail::AsyncOpBase::Kind::Asset && op.done && op.status == AsyncStatus::Succeeded &&
      !op.released && gLoader)
    gLoader->ReleaseAsset(op.address);
  if (op.kind == detail::AsyncOpBase::Kind::Asset) op.RunReleasedHooks();
}

}  // namespace engine
