#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine
class ButtonPressed;
class InGameBarracks;

// The bar at the foot of the production panels: one press (repeated while held) buys one unit from
// each open barracks in floor order, each its best researched unit at its price. It shows how many
// units the gold pays for in a row and what they cost, and a red dot for a first army. The
// subjugation panel's bar fills the subjugation army, for nothing during its tutorial.
class InGameAllUnitBuyUI : public engine::Component {
 public:
  // Shared by every bar: while set, the bar counts one unit, shows "free" and takes no gold.
  static bool TutorialPrice;

  engine::Ref<ButtonPressed> createAllBtn;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::ui::Text> priceTitle;
  // Optional: the panel's animator with the states "Show" and "Hide".
  engine::Ref<engine::anim::Animator> parentAnim;
  engine::Ref<engine::GameObject> reddot;

  std::vector<engine::Ref<InGameBarracks>> barracksList;
  engine::BigInteger createPrice{0};
  int createCount = 0;
  bool subjugation = false;
  engine::rx::CompositeDisposable disposables;

  // Binds the bar to the open panel: the village army or, with the flag, the subjugation army.
  void Init(bool isSubjugation);
  void Hide();
  void CalcCreateUnitCount();
  void OnClickCreateBtn();
  void OnChangeMoney(const engine::BigInteger& gold);
  void OnOpenedBarracks(bool open);
  void OnChangeEra(int era);
  bool IsActive() const;
  void OnChangeTuto(bool active);

  // The bar under parent: the hold-to-repeat button with its title, price and red dot.
  static engine::GameObject& Build(engine::GameObject& parent,
                                   const std::string& name = "InGameAllUnitBuyUI");

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // One unit from each open floor the gold reaches while there is room: for the village's army, or
  // sent to the subjugation army. Whether anything was bought.
  bool BuyAll(bool subjugation);
  void FillSubjugationForTutorial(int free);
  void RefreshReddot(bool tutorialActive);
};
