#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
class Transform;
namespace anim {
class Animator;
}
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class EraData;
}
class EraData;

// The era panel: the torches held against what the next era costs, a ready look and a pointing arrow
// once they cover it, and the button that enters the next era. In the last era the goal is a fixed
// number and the button only says the next era is on its way. Whoever places it binds it with Init.
class HUDEraComponenet : public engine::Component {
 public:
  // How long the bar takes to reach a new ratio.
  static constexpr float ProgressDuration = 0.7f;
  static constexpr const char* LastEraGoalKey = "last_era_torches_max_value";

  engine::Ref<engine::ui::Image> eraBtnImage;
  engine::Ref<engine::ui::Image> eraBtnInImage;
  engine::Ref<engine::ui::Text> eraBtnTitleText;
  engine::Ref<engine::ui::Slider> eraProg;
  engine::Ref<engine::ui::Text> eraProgText;
  engine::Ref<engine::ui::Button> eraProgBtn;
  engine::Ref<engine::ui::Button> eraUpgradeBtn;
  // The ready look; its object shows while the goal is reached.
  engine::Ref<engine::anim::Animator> eraBtnActiveAnim;
  engine::Ref<engine::ui::Text> eraButtonText;
  engine::Ref<engine::Transform> eraArrowTrans;
  engine::rx::CompositeDisposable disposables;
  std::shared_ptr<Kestovar::EraData> curEra;
  std::shared_ptr<Kestovar::EraData> nextEra;
  bool isMaxEra = false;
  std::shared_ptr<::EraData> eraData;
  engine::Ref<engine::GameObject> eraFocusArrow;
  int LAST_ERA_ITEM_VALUE = 0;
  bool arrowLoadStart = false;

  // Binds the panel to the player's era record, dropping an earlier binding.
  void Init();
  void OnChangeEra(int era);
  // The count is read from the record; the delivered one is not used.
  void OnChangeEraItem(int count);
  // Moves the bar to target; complete, when given, runs once the move has had its time.
  void SetProgress(engine::ui::Slider* slider, float target, std::function<void()> complete);
  void ShowEraArrow();
  // Shows the ready look with its "ScaleShow", unless it shows already.
  void ShowButton(engine::anim::Animator* anim);
  void OnClickUpgradeEra();
  void OnClickEra();

  void Awake() override;
  void OnDestroy() override;

  // The panel under parent: tinted back, title, bar with its count, the ready look, the button and
  // the arrow's anchor.
  static HUDEraComponenet& Build(engine::GameObject& parent);

 private:
  // The torches the player holds now.
  int ItemCount() const;
  int Goal() const;
  void ShowLastEraToast();
};
