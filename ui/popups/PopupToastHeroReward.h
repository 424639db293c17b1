#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class GameObject;
namespace anim {
class AnimatorController;
}
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

// The newly arrived hero's card, shown for a moment and then flown to the hero tab (the flight
// starts from an event of the "Show Toast" animation).
class PopupToastHeroReward : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupToastHeroReward;
  static constexpr float kShowLength = 1.2f;
  // When in "Show Toast" the card starts to fly.
  static constexpr float kFlyEventTime = 0.7f;

  // The card: its face and name.
  engine::Ref<engine::ui::RectTransform> hero;
  engine::Ref<engine::ui::Image> heroFace;
  engine::Ref<engine::ui::Text> heroName;
  float flyingDuration = 0.3f;

  void Init(int hid);
  void OnStartFly();
  void OnAnimationEvent(const engine::AnimationEvent& e) override;

  static std::shared_ptr<const engine::anim::AnimatorController> Controller();
  static void BuildTemplate(engine::GameObject& root);
};

}  // namespace Kestovar
