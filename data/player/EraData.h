#pragma once
#include <memory>
#include <vector>

#include "data/player/IReadOnlyData.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/Dictionary.h"

// The village era with its torches, and the quest pass.
class EraData : public IReadOnlyData {
 public:
  EraData();
  // Reward flags are added per level when both lists are given; a level whose flag list is
  // empty is left out. The flag lists are taken over (a caller done with them moves them in).
  EraData(int era, int level, int clearCnt, int inven, const std::vector<int>& levelRewardKey,
          std::vector<std::vector<bool>> levelRewardValue);

  int CurrentEra = 1;
  int PassLevel = 0;
  int QuestClearCount = 0;
  // Torches held.
  int EraItem = 0;
  // Per pass level: [normal reward taken, premium reward taken].
  engine::Dictionary<int, std::shared_ptr<std::vector<bool>>> LevelRewardInfo;
  engine::rx::ReactiveProperty<int> CurrentEraProperty{1};
  engine::rx::ReactiveProperty<int> PassLevelProperty{0};
  engine::rx::ReactiveProperty<int> QuestClearCountProperty{0};
  engine::rx::ReactiveProperty<int> EraItemProperty{0};

  void Create() override;
  void IncreaseEra();
  void AddEraItem(int cnt);
  void IncreasePassLevel(int value);
  void QuestClear(int value);
  void ResetQuestCount();
  std::vector<bool>& GetLevelRewardInfo(int level);
  void SetLevelRewardInfo(int level, int index, bool receive);
  bool HasGetablePassReward();
  std::shared_ptr<IReadOnlyData> Clone() const override;

 private:
  engine::rx::CompositeDisposable disposables_;
};
