#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class CircleCollider2D;
class GameObject;
class SpriteRenderer;
class Transform;
namespace anim {
class Animator;
}
}  // namespace engine

// The gem rabbit: now and then it runs into the village and waits; a tap makes it vanish and drop
// gems, each of which grants a gem when tapped and flies to the top bar's gem counter.
class InGameRabbit : public engine::Component {
 public:
  static constexpr float RunSeconds = 1;
  static constexpr float IdleSeconds = 5;
  static constexpr float FadeSeconds = 0.5f;
  static constexpr float FlySeconds = 2;

  engine::Ref<engine::Transform> rabbitTrans;
  engine::Ref<engine::Transform> rabbitGemSpawnTrans;
  engine::Ref<engine::CircleCollider2D> rabbitCollider;
  std::vector<engine::Ref<engine::SpriteRenderer>> rendererList;
  engine::Ref<engine::anim::Animator> rabbitAnim;
  engine::Ref<engine::Transform> rabbitStart;
  engine::Ref<engine::Transform> rabbitEnd;
  // The first gem is the one more are cloned from; clones stay in the list for good.
  std::vector<engine::Ref<engine::Transform>> gemTransList;

  int rabbit_cooltime = 0;
  int rabbit_gem_min_value = 0;
  int rabbit_gem_max_value = 0;
  int rabbit_gem_maintain_time = 0;
  bool rabbitOn = false;

  void Init();
  void ShowEnableObj(bool show);
  void AllOffGem();
  void UpdateOneSeconds();
  void ShowRabbit();
  void OnClickRabbit();
  void CheckGemCount(int count);
  engine::Routine DelaySpawnGem(int count);
  engine::Routine GemTimer(engine::Ref<engine::Transform> gem);
  void OnClickGem(engine::Transform* gem);
  void FlyItem(engine::Transform* gem, std::function<void()> landing);

  // Whether the gem waits for a tap: from its drop until it is tapped or hidden.
  bool IsGemTappable(const engine::Transform* gem) const;

  // The tap binding of a gem: a tap on it reaches OnClickGem with that gem.
  static void BindGemTap(InGameRabbit& rabbit, engine::GameObject& gem);

 private:
  int IndexOf(const engine::Transform* gem) const;
  void SetAlpha(float alpha);
  void StopEverything();
  void HideGem(int index);
  std::vector<bool> tappable_;
  std::vector<engine::tween::Tween> tweens_;
  engine::tween::Tween fade_, run_;
};
