/*
 * Carries a scene by raw pointer, null until one is set.
 */
#pragma once

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

struct SceneInstance {
  Scene* scene = nullptr;
};

}  // namespace engine
