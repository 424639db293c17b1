/*
 * Answers questions about a scene's root list, which World fills and empties, and finds the active
 * scene through the current World.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Scene* Scene::GetActiveScene() {
  World* w = World::Current();
  return w ? &w->activeScene() : nullptr;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  // World marks a root destroyed before taking it off the list.
  for (GameObject* g : roots_)
    if (g->isAlive()) out.push_back(g);
  return out;
}

int Scene::IndexOfRoot(const GameObject& go) const {
  for (std::size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i] == &go) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
