#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/GameType.h"
#include "engine/assets/SceneInstance.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
}
class EffectSystem;

// Loads the scene of each game type.
class SceneSystem {
 public:
  SceneSystem();
  ~SceneSystem();
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  std::map<GameType, std::string> dicScenePath;
  // The scene loaded last; empty until the first load completes.
  engine::SceneInstance curLoadInstance;

  // Where the delayed effect clean-up runs (the root); a persistent host of its own when unset.
  engine::Ref<engine::Component> routineHost;
  // Emptied 0.5 s after each load; none: nothing to clear.
  EffectSystem* effectSystem = nullptr;

  // Replaces every loaded scene by the scene of the type, then calls back. A type without a
  // scene does nothing and never calls back.
  void ChangeScene(GameType type, std::function<void()> callback = {});
  // Unloads the scene loaded last, then calls back; at once when nothing was loaded here.
  void UnLoadScene(std::function<void()> callback = {});

  // Runs whenever a scene loaded here is released (unloaded or replaced), for the static lists
  // that hold objects of that scene.
  static engine::Event<>& SceneReleased();

 private:
  engine::Component& Host();
  std::shared_ptr<bool> alive_;
};
