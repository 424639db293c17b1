/*
 * Maps a game type to a scene name, loads that scene asynchronously and remembers the resulting
 * instance for a later unload. When a load completes, the instance is stored first, then the
 * caller is called back, and the effect clean-up is scheduled last. A shared flag tells these late
 * steps whether the system still exists.
 */
#include "core/SceneSystem.h"

#include <utility>

#include "core/RoutineHost.h"
#include "core/effects/EffectSystem.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Delay.h"

SceneSystem::SceneSystem() : alive_(std::make_shared<bool>(true)) {
  dicScenePath[GameType::Main] = "InGameTycoon";
  dicScenePath[GameType::Event] = "InGameTycoon";
  dicScenePath[GameType::Tutorial] = "TutorialScene";
  dicScenePath[GameType::None] = "Main";
}

// Clearing the flag matters even though its owner goes away: a completion that is running holds
// its own reference and reads the flag after its callback.
SceneSystem::~SceneSystem() {
  *alive_ = false;
}

engine::Event<>& SceneSystem::SceneReleased() {
  static engine::Event<> released;
  return released;
}

engine::Component& SceneSystem::Host() {
  if (!routineHost) {
    auto host = engine::GameObject::Create("SceneSystem");
    engine::DontDestroyOnLoad(*host);
    routineHost = engine::Ref<engine::Component>(&host->AddComponent<Kestovar::RoutineHost>());
  }
  return *routineHost;
}

void SceneSystem::ChangeScene(GameType type, std::function<void()> callback) {
  auto it = dicScenePath.find(type);
  if (it == dicScenePath.end()) return;
  auto load = engine::Assets::LoadSceneAsync(it->second, engine::LoadSceneMode::Single, true, 100);
  std::weak_ptr<bool> alive = alive_;
  load.Completed(
      [this, alive, callback = std::move(callback)](engine::AsyncHandle<engine::SceneInstance> done) {
        // The lock keeps the flag readable even if the callback destroys this system, which is
        // what the second check below relies on.
        auto guard = alive.lock();
        if (!guard || !*guard) return;
        // A failed load leaves the former instance in place, but the callback still runs.
        if (done.Status() == engine::AsyncStatus::Succeeded) {
          curLoadInstance = done.Result();
          // The release handler uses only the static event, so it stays valid after this system is
          // gone.
          done.OnReleased([] { SceneReleased().Invoke(); });
        }
        if (callback) callback();
        if (!*guard) return;
        engine::Delay::AfterSeconds(Host(), 0.5f, [this, alive] {
          auto still = alive.lock();
          if (still && *still && effectSystem) effectSystem->Clear();
        });
      });
}

void SceneSystem::UnLoadScene(std::function<void()> callback) {
  if (!curLoadInstance.scene) {
    if (callback) callback();
    return;
  }
  auto unload = engine::Assets::UnloadSceneAsync(curLoadInstance);
  // The instance keeps naming the unloaded scene until the next load replaces it.
  unload.Completed([callback = std::move(callback)](engine::AsyncHandle<engine::SceneInstance>) {
    if (callback) callback();
  });
}
