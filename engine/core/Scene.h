#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A set of root objects loaded together. Scenes stay allocated until the engine goes, so a
// pointer to an unloaded scene stays valid (it reads isLoaded() false and has no objects).
class Scene {
 public:
  // The scene new root objects go to: "Boot" at start, then the last scene loaded. Null
  // without a running engine.
  static Scene* GetActiveScene();
  const std::string& name() const { return name_; }
  // The live root objects, in the order they became roots (objects marked for destruction too).
  std::vector<GameObject*> GetRootGameObjects() const;
  bool isLoaded() const { return loaded_; }
  int handle() const { return handle_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  // The place of a root object among the roots; -1 when it is not one of them.
  int IndexOfRoot(const GameObject& go) const;

 private:
  friend class World;
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  std::string name_;
  int handle_;
  bool loaded_ = true;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
