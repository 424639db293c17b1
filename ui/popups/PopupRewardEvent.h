#pragma once
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

// One reward line: its picture and amount, with the event's information mark while the event mode
// is played.
class PopupRewardEvent : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupRewardEvent;

  engine::Ref<engine::ui::Image> rewardImg;
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::GameObject> InfoObj;

  void Set(int reward_type, int reward_idx, int reward_value);

  static void BuildTemplate(engine::GameObject& root);
};

}  // namespace Kestovar
