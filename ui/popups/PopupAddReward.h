#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

// The shell of a double-reward offer: the opener stores what closing does and what the double
// button does; the shell only runs them.
class PopupAddReward : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupAddReward;

  engine::Ref<engine::ui::Button> closeButton;
  engine::Ref<engine::ui::Button> doubleButton;
  std::function<void()> action;  // run when the popup closes without the double reward
  std::function<void()> getAC;   // run by the double button
  int rewardType = 0;
  int rewardIdx = 0;
  // Shown as the template has them.
  engine::Ref<engine::GameObject> multipleReward;
  engine::Ref<engine::ui::Text> multiple;
  engine::Ref<engine::ui::Text> multipleDesc;
  engine::Ref<engine::GameObject> multipleGetReard;
  engine::Ref<engine::ui::Image> rewardIcon;
  engine::Ref<engine::ui::Text> multipleValue;

  void Awake() override;
  void GetRewardType(int type, int idx);
  void GetAction(std::function<void()> ac);
  // The same as a tap on the double button; the stored double action is the one that runs.
  void OnClickDoubleButton(std::function<void()> ac = {});
  // Every close but the double button's runs the close action: the close button, the back key
  // and the closing of all popups.
  void Hide() override;
  void SendLog() {}
  void SetPopupDesc() {}

  static void BuildTemplate(engine::GameObject& root);

 private:
  // Both actions are given for one showing: once either has run, neither runs again until the
  // opener stores them anew, so a reused popup cannot grant an earlier reward a second time.
  void ForgetActions();
};

}  // namespace Kestovar
