#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Kestovar {

class HudQuestNotiComponent;

// A quest's progress: its gauge fills from the old count to the target, shows the quest as done
// and the toast hides; then the opener's end action runs (the quest system opens the next toast
// from there, so quest toasts queue there and not here).
class PopupToastQuestMessage : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupToastQuestMessage;

  engine::Ref<HudQuestNotiComponent> noti;
  // Runs once, after the toast has hidden.
  std::function<void()> end;

  // Keeps onEnd for after the hide and starts the gauge with the same values; the gauge's end
  // hides the toast.
  void SetNoti(const std::string& titleKey, const engine::BigInteger& startValue,
               const engine::BigInteger& endValue, int quest_type, std::function<void()> onEnd);
  void OnHideAfter() override;

  static void BuildTemplate(engine::GameObject& root);
};

}  // namespace Kestovar
