#pragma once
#include <functional>
#include <memory>

#include "progression/ItemDailyQuest.h"

// A daily quest whose reward comes after a rewarded advertisement (at once for an ads-free player).
class ItemDailyQuestAds : public ItemDailyQuest {
 public:
  engine::Ref<engine::ui::Button> adsBtn;
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::ui::Button> noAdsBtn;
  // Runs instead of claiming when the row's entry was replaced by a daily reset.
  std::function<void()> onStale;

  void Set(const std::shared_ptr<Kestovar::QuestDailyData>& row, std::function<void()> clearCb) override;
  void OnClickReward();

  static engine::GameObject& Build(engine::GameObject& parent);

 protected:
  void Awake() override;
};
