#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/Vector2.h"
#include "engine/tween/Sequence.h"

namespace engine {
struct AnimationEvent;
class GameObject;
namespace anim {
class Animator;
}
}  // namespace engine

// The laboratory: its tap opens the research popup on the melee page. It shows one look per era and bounces
// when tapped, like the barracks floors.
class InGameBarracksLab : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> eraObjList;
  engine::Ref<engine::anim::Animator> curAnimator;
  int eraObjIdx = 0;
  engine::tween::Sequence clickSeq;

  void Awake() override;
  // Follows the era from now on and shows the current era's look.
  void Init();
  // The tap handler; the position is not read.
  void OnClickBarracks(engine::Vector2 position);
  void OnChangeEra(int era);
  void ChangeEraObject();
  void ClickAniTween();
  void PlayLevelUpAni();
  // The "LevelUp" animation swaps the look with its event "ChangeEraObject".
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
