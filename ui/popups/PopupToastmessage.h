#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class GameObject;
namespace anim {
class AnimatorController;
}
namespace ui {
class Text;
}
}  // namespace engine

namespace Kestovar {

// One line of notice that shows, stays a moment and hides by its own animation. There is one
// toast: a new line replaces the one shown.
class PopupToastmessage : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupToastmessage;
  static constexpr float kShowLength = 0.25f;
  static constexpr float kStayLength = 1.5f;
  static constexpr float kHideLength = 0.3f;

  engine::Ref<engine::ui::Text> message;

  void ShowToast(const std::string& _message);
  // Entering "Hide" on its own still tells the opener's listeners, then the base hook runs.
  void OnHideBefore() override;

  // "Init" runs into "Idle", which stays a moment and runs into "Hide", then "Empty".
  static std::shared_ptr<const engine::anim::AnimatorController> ToastController();
  static void BuildTemplate(engine::GameObject& root);

 protected:
  // The toast's screen part with its line; the screen is given by the caller.
  static void BuildToast(engine::GameObject& root, PopupToastmessage& toast);
};

}  // namespace Kestovar
