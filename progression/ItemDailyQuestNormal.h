#pragma once
#include <functional>
#include <memory>

#include "progression/ItemDailyQuest.h"

class RewardInfo;

// A daily quest that gives its reward at a tap; any tap collects every reached normal quest.
class ItemDailyQuestNormal : public ItemDailyQuest {
 public:
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::ui::Button> rewardBtn;
  std::function<void()> onClickReward;

  void Set(const std::shared_ptr<Kestovar::QuestDailyData>& row, std::function<void()> clearCb) override;
  // Claims the row when it can: its reward, else null with nothing changed.
  std::unique_ptr<RewardInfo> ClearQuest();

  static engine::GameObject& Build(engine::GameObject& parent);

 protected:
  void Awake() override;
};
