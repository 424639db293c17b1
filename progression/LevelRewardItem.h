#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {
class QuestPassData;
}

class ItemPassReward;

// One level of the quest pass: its free and premium columns of rewards, whether the level is reached,
// and a claim button per column.
class LevelRewardItem : public engine::Component {
 public:
  // Icons per column.
  static constexpr int kRewardIcons = 3;

  std::vector<engine::Ref<ItemPassReward>> normal;
  std::vector<engine::Ref<ItemPassReward>> premium;
  engine::Ref<engine::GameObject> activeIcon;
  engine::Ref<engine::GameObject> clearIcon;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Button> normalGetBtn;
  engine::Ref<engine::ui::Button> premiumGetBtn;
  engine::Ref<engine::GameObject> completeObj;
  engine::Ref<engine::GameObject> dimImg;
  std::function<void()> OnClickNormalReward;
  std::function<void()> OnClickPremiumReward;
  // The gem counter of the popup that shows the row.
  engine::Ref<engine::Component> customGemInfo;
  // [0] the free column, [1] the premium one.
  std::array<bool, 2> isCheck{false, false};
  std::array<bool, 2> isLock{false, false};
  std::shared_ptr<Kestovar::QuestPassData> upData;

  void Init(const std::shared_ptr<Kestovar::QuestPassData>& row);
  void CheckRefresh() { Init(upData); }
  void OnClickNormal();
  void OnClickPremium();
  void SendLog(int passType, int level);
  void ShowPackage();
  engine::Routine RewardGetting(float delay, int rewardType, int rewardIdx, int count, float x);

  // A row under parent, built inactive as the list's slot template.
  static engine::GameObject& Build(engine::GameObject& parent);

 protected:
  void Awake() override;

 private:
  void Claim(int column);
};
