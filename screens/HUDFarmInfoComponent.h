#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"

namespace engine {
class GameObject;
class Transform;
namespace anim {
class Animator;
}
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
class AnimationEventReceive;
class FarmData;

// The farm information panel: the gold one farmer brings per trip, the farm level, the farmers bought
// against the most the farm takes, the era's farm bonus, and the button that opens the farm booster.
// The screen that holds it binds it with Init when it shows and releases it with Hide.
class HUDFarmInfoComponent : public engine::Component {
 public:
  // The booster button inside the panel: hidden until the first tutorial is done, the ads-free look
  // for a player without advertisements, else a red dot while no boost runs and the seconds left
  // while one does.
  class BoostButton {
   public:
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::ui::Slider> progress;
    engine::Ref<engine::GameObject> reddot;
    engine::Ref<engine::GameObject> adsFreeObj;
    engine::rx::CompositeDisposable disposables;
    // The boost state the button was last bound for.
    bool isBoostOn = false;

    // Once, when the panel is made: the tap runs onClick; the bar spans the longest boost.
    void SetUp(std::function<void()> onClick);
    void Init();
    // Shows or hides the button.
    void SetActive(bool value);
    void Clear();
    void OnChangeBoost(bool on);
    void OnChangeTuto(bool active);
    void OnChangeAdsFree(bool on);

   private:
    // Init is subscribing: a boost state delivered at once is taken up by that Init itself.
    bool binding_ = false;
  };

  BoostButton boostButton;
  engine::Ref<engine::ui::Text> unitCountText;
  engine::Ref<engine::ui::Text> eraBonusText;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Text> amountText;
  // The level-change animation; its event rewrites the level.
  engine::Ref<engine::anim::Animator> farmLvAnim;
  engine::Ref<AnimationEventReceive> farmLvAnimEvent;
  engine::rx::CompositeDisposable disposables;
  std::shared_ptr<FarmData> data;
  // The order of the last farm row: how many farmers the farm takes.
  int maxUnit = 0;

  // Binds the panel to the player's farm. Earlier subscriptions stay: each Init is paired with a Hide.
  void Init();
  // Closes the farm-upgrade popup the farm opened and drops the panel's subscriptions.
  void Hide();
  void SetBoosterActive(bool b);
  // The panel itself (the energy-use quest points at it).
  engine::Transform* GetUpBtnPos();
  void OnChangeFarmMoney(const engine::BigInteger& value);
  void OnChangeFarmLevel(int level);
  void OnChangeUnit(int nextOrder);
  void OnSpeedBoost(bool on);
  void OnChangeEra(int era);
  // The level-change animation's event.
  void LevelChangePoint();
  void OnClickFarmBoost();

  void Awake() override;
  void OnDestroy() override;

  // The panel under parent: texts, the level animation and the booster button.
  static HUDFarmInfoComponent& Build(engine::GameObject& parent);

 private:
  void WriteAmount();
};
