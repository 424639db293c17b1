#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Vector2.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// One reward icon of a quest-pass level: its picture (a card for heroes), amount, and whether it was
// claimed, is locked behind the premium pass or is not reached yet (dimmed).
class ItemPassReward : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> rewardIcon;
  engine::Ref<engine::ui::Image> cardIcon;
  // The parts below may be absent from an icon.
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::GameObject> checkObj;
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<engine::GameObject> lockDimObj;
  engine::Ref<engine::GameObject> lockCardDimObj;

  void Set(int rewardType, int rewardIdx, const engine::BigInteger& value, bool isCheck, bool isLock,
           bool isDim);
  void Checked(bool value);
  void SetLock(bool value);
  void UnLock();
  void SetText(const std::string& text);

  static ItemPassReward& Build(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                               engine::Vector2 size);
};
