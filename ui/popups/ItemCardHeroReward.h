#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace anim {
class Animator;
class AnimatorController;
}  // namespace anim
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

// A hero card of the reward opening: it comes down back side up, opens, and flies to the hero tab.
class ItemCardHeroReward : public engine::Component {
 public:
  static constexpr float kAdventLength = 0.6f;
  static constexpr float kShowLength = 0.4f;
  static constexpr float kOpenLength = 0.3f;
  static constexpr float kFlyWait = 0.3f;
  static constexpr float kFlyDuration = 0.5f;

  engine::Ref<engine::ui::CanvasGroup> backCG;
  engine::Ref<engine::ui::Image> lineImage, gradeImg, heroBackImage, heroImage;
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::GameObject> hitEffectObj;
  engine::Ref<engine::anim::Animator> cardAnim;
  std::function<void()> onOpenAniEnd;
  int heroIdx = 0;

  engine::ui::RectTransform* CardRT() const { return cardRt.get(); }

  void Awake() override;
  void Init(int hid);
  void SetOpen(bool open);
  void PlayAnim(const std::string& key);
  // Comes down to the centre line, then opens; the end of the opening runs openAniEnd.
  void MoveCenter(std::function<void()> openAniEnd);
  // Turns face up and flies into the hero tab, shrinking; then runs flyEnd and hides.
  void FlyHero(std::function<void()> flyEnd, bool isGacha);
  void OnOpenEnd();
  void OnAnimationEvent(const engine::AnimationEvent& e) override;

  // "Advent" into "Show", whose end calls OnOpenEnd; "Open" stands alone.
  static std::shared_ptr<const engine::anim::AnimatorController> Controller();
  static engine::GameObject& Build(engine::GameObject& parent, const std::string& name);

 private:
  engine::Ref<engine::ui::RectTransform> cardRt;
};

}  // namespace Kestovar
