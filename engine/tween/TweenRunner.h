#pragma once
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {
class Object;
}

namespace engine::tween::detail {

class TweenCore;

// Every live free tween and sequence, in creation order; advanced once per frame in the tween phase.
class TweenRunner {
 public:
  static TweenRunner& Instance();

  void Add(std::shared_ptr<TweenCore> tween);
  // A killed tween leaves the live list; its functions are dropped at the next pass, so a
  // callback that kills its own tween finishes safely.
  void Retire(TweenCore* tween);
  void Tick();
  void Reset();

  // Live tweens, nested ones included, that match; visit order is creation order. With
  // `asOwner` the tweens of the object's transform and components match too.
  std::vector<std::shared_ptr<TweenCore>> Matching(const void* target, int instanceId, bool asOwner) const;
  std::vector<std::shared_ptr<TweenCore>> Matching(std::string_view id) const;
  int liveCount() const;
  // Kills the tweens of an object when it is destroyed (one listener per object).
  void Watch(Object& owner);

 private:
  std::vector<std::shared_ptr<TweenCore>> live_;
  std::vector<std::shared_ptr<TweenCore>> retired_;
  std::unordered_set<int> watched_;
  void Sweep();
};

// The tween phase of the frame, called by the engine; and its teardown.
void TickTweens();
void ResetTweens();

}  // namespace engine::tween::detail
