#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (GameObject* g : roots_)
    if (g->isAlive()) out.push_back(g);
  return out;
}

}  // namespace engine
