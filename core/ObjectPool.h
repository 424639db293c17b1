#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/IPool.h"
#include "core/KvLog.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A pool of address-loaded components that grows in batches sized by the player's progress: it
// keeps a reserve of N x 5 idle instances and grows by N x 4, N being the number of barracks
// opened (at least 1).
template <class T>
class ObjectPool : public IPool<T> {
 public:
  // The template instantiated for the pool (an asset address); empty: the pool never grows.
  std::string assetRef;
  // The idle instances, oldest first.
  std::deque<engine::Ref<T>> poolQueue;
  // Instantiations of the current batch still outstanding.
  int loadWaitCnt = 0;
  // Runs once when the current batch has arrived.
  std::function<void()> LoadComplete;
  engine::Ref<engine::GameObject> parent;
  // The number of barracks opened so far; the owner points it at the player's records.
  std::function<int()> openedCount;

  ObjectPool() : alive_(std::make_shared<bool>(true)) {}
  ~ObjectPool() override { *alive_ = false; }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  void Init(std::string ref, engine::Transform* parentTransform, int size, std::function<void()> loadComp) {
    parent = parentTransform ? engine::Ref<engine::GameObject>(&parentTransform->gameObject()) : nullptr;
    assetRef = std::move(ref);
    const bool started = Create(size);
    // A set-up that starts nothing has nothing to complete.
    if (started) LoadComplete = std::move(loadComp);
  }

  // Hands out the oldest idle instance, at once while the reserve is full; otherwise after a
  // batch has arrived. Requests made while batches load are served in the order they came.
  void Get(std::function<void(T*)> onLoad) override {
    const int n = Reserve();
    if (waiting_.empty() && static_cast<int>(poolQueue.size()) >= n * 5) {
      Take(onLoad);
      return;
    }
    waiting_.push_back(std::move(onLoad));
    if (!Create(n * 4) && assetRef.empty())
      KvLog::LogWarning("ObjectPool: no template to grow from; the request waits");
  }

  void Return(T* obj) override {
    if (!obj) return;
    obj->gameObject().SetActive(false);
    poolQueue.push_back(engine::Ref<T>(obj));
  }

  // Tops the reserve up (a barracks opened).
  void CheckPoolSize() {
    const int n = Reserve();
    if (static_cast<int>(poolQueue.size()) < n * 5) Create(n * 4);
  }

  // Puts every idle walker that is still active to sleep. Handed-out instances are not touched.
  void ReturnAll() {
    for (auto& ref : poolQueue) {
      T* t = ref.get();
      if (!t || !t->gameObject().activeSelf()) continue;
      if constexpr (requires(T & x) { x.SleepBeggar(false); }) t->SleepBeggar(false);
    }
  }

  // Releases every idle instance. Handed-out instances are not touched.
  void Clear() {
    for (auto& ref : poolQueue) {
      T* t = ref.get();
      if (!t) continue;
      engine::GameObject* go = &t->gameObject();
      if (!engine::Assets::ReleaseInstance(go)) engine::Destroy(go);
    }
    poolQueue.clear();
  }

  // Requests waiting for a batch.
  int WaitingCount() const { return static_cast<int>(waiting_.size()); }

 private:
  int Reserve() const { return std::max(1, openedCount ? openedCount() : 1); }

  // Starts n instantiations; false when nothing started.
  bool Create(int n) {
    if (assetRef.empty()) return false;
    loadWaitCnt = n;
    if (n <= 0) return false;
    engine::Transform* under = parent ? &parent->transform() : nullptr;
    std::weak_ptr<bool> alive = alive_;
    for (int i = 0; i < n; ++i) {
      auto op = engine::Assets::InstantiateAsync(assetRef, under, false);
      op.Completed([this, alive](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
        auto guard = alive.lock();
        if (!guard || !*guard) return;
        Arrived(done.Result().get());
      });
    }
    return true;
  }

  void Arrived(engine::GameObject* go) {
    if (go) {
      if (T* t = go->GetComponent<T>()) {
        poolQueue.push_back(engine::Ref<T>(t));
        go->SetActive(false);
      } else {
        KvLog::LogWarning("ObjectPool: '" + assetRef + "' has no component of the pooled type");
        engine::Destroy(go);
      }
    }
    --loadWaitCnt;
    if (loadWaitCnt > 0) return;
    if (LoadComplete) {
      auto done = std::move(LoadComplete);
      LoadComplete = nullptr;
      done();
    }
    Serve();
  }

  void Serve() {
    while (!waiting_.empty()) {
      // Instances destroyed while idle leave the rest waiting for the next batch.
      if (!HasIdle()) return;
      auto onLoad = std::move(waiting_.front());
      waiting_.pop_front();
      Take(onLoad);
    }
  }

  bool HasIdle() {
    while (!poolQueue.empty() && !poolQueue.front()) poolQueue.pop_front();
    return !poolQueue.empty();
  }

  void Take(const std::function<void(T*)>& onLoad) {
    if (!HasIdle()) {
      waiting_.push_front(onLoad);
      Create(Reserve() * 4);
      return;
    }
    T* t = poolQueue.front().get();
    poolQueue.pop_front();
    t->gameObject().SetActive(true);
    if (onLoad) onLoad(t);
  }

  std::deque<std::function<void(T*)>> waiting_;
  std::shared_ptr<bool> alive_;
};
