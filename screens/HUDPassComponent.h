#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class EraData;
class QuestPassData;
}  // namespace Kestovar

// The quest-pass widget of the left column: the pass level, a slider of the quests cleared towards
// the next level, the way into the pass popup and an optional pointing arrow. It does not follow
// the pass level: it reads it when initialised, each time it is enabled and after each slider run.
class HUDPassComponent : public engine::Component {
 public:
  // How long the slider takes to reach a new count.
  static constexpr float SliderSeconds = 0.7f;

  engine::Ref<engine::ui::Button> passBtn;
  engine::Ref<engine::ui::Text> passLevelText;
  engine::Ref<engine::ui::Slider> passLevelSlider;
  engine::Ref<engine::Transform> arrowTrans;
  engine::rx::CompositeDisposable disposables;
  std::shared_ptr<Kestovar::QuestPassData> nextPassTd;
  engine::tween::Tween sliderTween;
  engine::Ref<engine::GameObject> focusArrow;
  bool notiPrevValue = false;
  int oldLevel = -1;
  bool levelUp = false;
  std::shared_ptr<Kestovar::EraData> curEraTd;
  bool wait = false;

  void Init();
  void OnChangePassLevel(int x);
  void PlaySliderAnim();
  void SetProgress(engine::ui::Slider& slider, float t, std::function<void()> complete);
  engine::Transform* GetPassBtnPos() const;
  void OnClickPass();
  void ShowArrow();

  // The widget with its look under parent.
  static HUDPassComponent& Build(engine::GameObject& parent);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // What the widget does each time it is enabled.
  void EnableStep();
};
