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
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

// The game's question and notice dialog: a title, a message, one or two buttons and an optional
// reward row. Cached between uses, so its actions stay until the next Show.
class PopupMessage : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupMessage;
  enum class Type { ONE_BTN = 0, TWO_BTN = 1 };

  engine::Ref<engine::ui::Text> textTitle, textMessage, textYesBtn, textNoBtn;
  engine::Ref<engine::ui::Button> YesBtn, NoBtn;
  // Its parent object is the reward row.
  engine::Ref<engine::ui::Image> RewardImg;
  engine::Ref<engine::ui::Text> RewardText;
  std::function<void()> OnYes, OnNo;
  bool ClickHide = true;

  using UIBase::Show;
  void Awake() override;
  // Title and message are shown as given; the button labels are text keys.
  void Show(const std::string& title, const std::string& message, Type MessageType = Type::ONE_BTN,
            std::function<void()> onYes = {}, std::function<void()> onNo = {},
            const std::string& yes_str_key = "str_confirm", const std::string& no_str_key = "str_button_cancel",
            bool clickHide = true);
  // The same with a reward row: the reward's icon and its amount in the short money form.
  void Show(const std::string& title, const std::string& message, int rewardType, int rewardIdx,
            const engine::BigInteger& rewardValue, Type MessageType = Type::ONE_BTN, std::function<void()> onYes = {},
            std::function<void()> onNo = {}, const std::string& yes_str_key = "str_confirm",
            const std::string& no_str_key = "str_button_cancel", bool clickHide = true);
  void SetCustomOrder(int order);
  void OnClickYes();
  void OnClickNo();

  static void BuildTemplate(engine::GameObject& root);
};

}  // namespace Kestovar
