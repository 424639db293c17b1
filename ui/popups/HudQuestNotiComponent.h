#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

// The gauge of the quest toast: a quest's bar fills from where its count stood to the target, the
// gauge turns to its completed look, and a moment later the end action runs (1.3 s in all, on
// unscaled time so that a paused game still clears its toasts).
class HudQuestNotiComponent : public engine::Component {
 public:
  static constexpr float FillDelay = 0.5f;
  static constexpr float FillLength = 0.5f;
  static constexpr float CompleteHold = 0.3f;

  engine::Ref<engine::ui::Text> questTitle, questTitle2;
  engine::Ref<engine::ui::Text> questGauge;
  engine::Ref<engine::ui::Slider> questSlider;
  engine::Ref<engine::GameObject> questNormal, questComplete;
  engine::Ref<engine::anim::Animator> completeAni;

  // Shows the quest at startValue of endValue and runs the fill; onEnd runs once at its end. A
  // second call drops the first one's run, end action included.
  void StartAction(const std::string& titleKey, const engine::BigInteger& startValue,
                   const engine::BigInteger& endValue, int questType, std::function<void()> onEnd);

  // The gauge with both looks under parent.
  static HudQuestNotiComponent& Build(engine::GameObject& parent);

 protected:
  void OnDestroy() override;

 private:
  engine::tween::Sequence sequence_;
};

}  // namespace Kestovar
