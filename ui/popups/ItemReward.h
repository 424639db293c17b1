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

namespace Kestovar {

// A reward icon with its amount, used by every reward list. A tap on it opens the reward's
// description, unless it is locked or its owner takes the tap (OnClickEvent).
class ItemReward : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> rewardIcon, rewardHeroIcon;
  // The parts below may be absent from a view.
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::GameObject> checkObj, lockObj, lockDimObj;
  engine::Ref<engine::ui::Button> infoBtn;
  engine::Ref<engine::GameObject> effect;
  int type = 0;
  int idx = 0;
  bool isLock = false;
  std::function<void()> OnClickEvent;

  void Awake() override;
  void Set(int rewardType, int rewardIdx, const engine::BigInteger& rewardValue, bool isCheck = false,
           bool isLock = false);
  void SetText(const std::string& text);
  void SetLock(bool value);
  void SetEffect(bool value);
  void UnLock();
  void Checked(bool value);
  void OnClickInfo();

  // The amount as the icon shows it: short money text for gold and torches, else the count.
  static std::string AmountText(int rewardType, int rewardIdx, const engine::BigInteger& rewardValue);
  // A complete view under parent; it can be cloned with engine::Instantiate.
  static engine::GameObject& Build(engine::GameObject& parent, const std::string& name = "ItemReward",
                                   engine::Vector2 size = {160, 160});
};

}  // namespace Kestovar
