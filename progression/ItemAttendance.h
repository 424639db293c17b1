#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Vector2.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// One reward slot of the attendance popup: the day, the reward's picture and amount, and whether it
// was collected or can be collected now. A tap on it describes the reward.
class ItemAttendance : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> dayText;
  engine::Ref<engine::ui::Text> getDayText;
  engine::Ref<engine::ui::Image> rewardIcon;
  engine::Ref<engine::ui::Image> rewardHeroIcon;
  // The parts below may be absent from a slot.
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::GameObject> checkObj;
  engine::Ref<engine::GameObject> getObj;
  engine::Ref<engine::ui::Button> infoBtn;
  int type = 0;
  int idx = 0;
  // Takes the place of the description when set.
  std::function<void()> OnClickEvent;

  void Set(int day, int rewardType, int rewardIdx, const engine::BigInteger& rewardValue, bool active,
           bool isCheck);
  void SetText(const std::string& text);
  void Checked(bool value);
  void OnClickInfo();

  // A complete slot under parent.
  static ItemAttendance& Build(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                               engine::Vector2 size);

 protected:
  void Awake() override;
};
