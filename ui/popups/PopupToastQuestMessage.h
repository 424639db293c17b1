#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class GameObject;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

// A main quest's progress: the gauge fills from the old count to the target, shows the quest as
// done and the toast hides; then the opener's end action runs (the quest system opens the next
// toast from there, so quest toasts queue there and not here).
class PopupToastQuestMessage : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupToastQuestMessage;
  // The quest types counted in gold, whose numbers show in the short money form.
  static constexpr int kMoneyQuestTypeA = 11;
  static constexpr int kMoneyQuestTypeB = 14;

  // The gauge: its titles, numbers, bar and the completed look.
  engine::Ref<engine::ui::Text> titleText, gaugeText;
  engine::Ref<engine::ui::Slider> gauge;
  engine::Ref<engine::GameObject> normalObj, completeObj;
  // Runs once, after the toast has hidden.
  std::function<void()> end;

  void SetNoti(const std::string& titleKey, const engine::BigInteger& startValue, const engine::BigInteger& endValue,
               int quest_type, std::function<void()> onEnd);
  void OnHideAfter() override;

  static void BuildTemplate(engine::GameObject& root);

 private:
  std::string GaugeText(const engine::BigInteger& value, const engine::BigInteger& target, int questType) const;
};

}  // namespace Kestovar
