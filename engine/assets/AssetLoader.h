#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AsyncHandle.h"
#include "engine/assets/SceneInstance.h"
#include "engine/core/Ref.h"
#include "engine/system/Quaternion.h"
#include "engine/system/Vector3.h"

namespace engine {

class AssetCatalog;
class GameObject;
class Scene;
class Transform;

// The engine's asset loader: every operation completes in the completion phase of a later frame
// (the next one by default), in request order, never inside the call that asks. The harness
// scripts latency, holds, releases and failures through ScriptedLoader.
class AssetLoader {
 public:
  explicit AssetLoader(AssetCatalog& catalog);
  ~AssetLoader();
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;
  static AssetLoader* Current();

  AsyncHandle<Ref<GameObject>> Instantiate(std::string_view address, Transform* parent, bool worldSpace,
                                           std::optional<Vector3> position,
                                           std::optional<Quaternion> rotation, bool track);
  void LoadAsset(std::shared_ptr<detail::AsyncOpBase> op, std::string_view address, std::type_index type,
                 std::function<void(std::shared_ptr<void>)> store);
  AsyncHandle<SceneInstance> LoadScene(std::string_view address, LoadSceneMode mode);
  AsyncHandle<SceneInstance> UnloadScene(const SceneInstance& instance);
  bool ReleaseInstance(GameObject* obj);
  void ReleaseAsset(const std::string& address);

  // The completion phase.
  void RunCompletions();
  // Whether the completion phase of `frame` has an operation or a late callback to complete.
  bool HasDue(int frame) const;
  void ScheduleLateListener(std::shared_ptr<detail::AsyncOpBase> op, ListenerId id);
  // Drops every pending operation (teardown).
  void Reset();

  // Scripting (tests).
  void SetLatency(int frames);
  void SetLatency(std::string_view address, int frames);
  void Hold(std::string_view address);
  void Release(std::string_view address);
  void ReleaseAll();
  void Fail(std::string_view address, int times);
  std::vector<std::string> Pending() const;

 private:
  struct PendingOp {
    std::shared_ptr<detail::AsyncOpBase> op;
    std::function<bool()> complete;  // does the work; false: failed
    int dueFrame = 0;
    bool held = false;
    std::uint64_t readySeq = 0;
  };
  struct Late {
    std::shared_ptr<detail::AsyncOpBase> op;
    ListenerId id;
    int dueFrame;
  };
  struct CachedAsset {
    std::shared_ptr<void> object;
    std::type_index type = typeid(void);
    int refs = 0;
  };
  void Queue(std::shared_ptr<detail::AsyncOpBase> op, std::function<bool()> complete);
  int LatencyOf(const std::string& address) const;
  bool TakeScriptedFailure(const std::string& address);
  void ReleaseSceneOps(Scene* scene);

  AssetCatalog& catalog_;
  std::vector<PendingOp> pending_;
  std::vector<Late> late_;
  std::uint64_t seq_ = 0;
  int latency_ = 1;
  std::map<std::string, int, std::less<>> latencyByAddress_;
  std::map<std::string, bool, std::less<>> held_;
  std::map<std::string, int, std::less<>> failures_;
  std::map<int, Ref<GameObject>> tracked_;  // instance id -> instance created with tracking
  std::map<std::string, CachedAsset, std::less<>> assets_;
  std::map<Scene*, std::shared_ptr<detail::AsyncOpBase>> sceneOps_;
};

}  // namespace engine
