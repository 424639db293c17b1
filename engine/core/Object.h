#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct Liveness {
  bool alive = true;
};
}  // namespace detail

// Base of scene objects, components, transforms and asset objects.
class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the run, never reused.
  int GetInstanceID() const { return id_; }
  virtual const std::string& name() const { return name_; }
  virtual void name(std::string n) { name_ = std::move(n); }

  // fn runs once when this object is destroyed (deferred destroy, DestroyImmediate, scene unload
  // or engine teardown). Registering on an object already destroyed runs nothing.
  void AddDestroyListener(std::function<void()> fn);

  // False from the moment the object is destroyed (Refs read null from then on).
  bool isAlive() const { return liveness_->alive; }
  const std::shared_ptr<detail::Liveness>& liveness() const { return liveness_; }

 protected:
  Object();
  explicit Object(std::string name);
  // Runs the destroy listeners once and clears the liveness token.
  void MarkDestroyed();

 private:
  int id_;
  std::string name_;
  std::shared_ptr<detail::Liveness> liveness_;
  std::vector<std::function<void()>> destroyListeners_;
};

class GameObject;
class Component;

// Marks for destruction at the end of the frame (the marked objects are skipped by the rest of the
// frame). With a delay: marks after that many seconds of scaled time.
void Destroy(GameObject* obj);
void Destroy(Component* component);
void Destroy(GameObject* obj, float delaySeconds);
void Destroy(Component* component, float delaySeconds);
// Destroys at once. Engine internals and teardown; game code uses Destroy.
void DestroyImmediate(GameObject* obj);
void DestroyImmediate(Component* component);
// Moves a root object with its subtree into the persistent scene.
void DontDestroyOnLoad(GameObject& obj);

}  // namespace engine
