#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Vector3.h"

namespace engine {
class GameObject;
namespace tween {
class TweenAnimation;
}
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

// One reward box of the reward opening: it pops open, then flies to where its reward is counted.
class ItemContentReward : public engine::Component {
 public:
  static constexpr float kFlyDuration = 0.5f;

  engine::Ref<engine::ui::Image> rewardIcon;
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::tween::TweenAnimation> anim;
  int type = 0;
  int idx = 0;

  void Awake() override;
  void Set(int rewardType, int rewardIdx, const engine::BigInteger& rewardValue);
  void PlayOpenAni();
  // Flies to customEnd, or to the reward's place on the screen when customEnd is the zero vector;
  // then runs flyEnd and hides.
  void FlyItem(std::function<void()> flyEnd, engine::Vector3 customEnd);

  static engine::GameObject& Build(engine::GameObject& parent, const std::string& name);
};

}  // namespace Kestovar
