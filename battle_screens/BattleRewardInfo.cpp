/*
 * Fills a fixed set of reward views from a stage row and can build the box that holds them, spaced
 * along one line.
 */
#include "battle_screens/BattleRewardInfo.h"

#include <string>

#include "data/tables/BattleStage.h"
#include "engine/core/GameObject.h"
#include "engine/system/BigInteger.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/SharedPopups.h"

void BattleRewardInfo::Set(const Kestovar::BattleStageData& row) {
  const auto& types = row.clear_reward_type();
  const auto& idxs = row.clear_reward_idx();
  const auto& values = row.clear_reward_value();
  // A row whose columns disagree in length shows the rewards all three columns hold.
  const size_t n = std::min({types.size(), idxs.size(), values.size()});
  for (size_t i = 0; i < itemRewards.size(); ++i) {
    Kestovar::ItemReward* view = itemRewards[i].get();
    if (!view) continue;
    view->gameObject().SetActive(i < n);
    // With four views and two rewards, views 0 and 1 are filled and 2 and 3 are hidden; rewards
    // beyond the last view are not shown.
    if (i < n) view->Set(types[i], idxs[i], engine::BigInteger(values[i]), false, false);
  }
}

BattleRewardInfo& BattleRewardInfo::Build(engine::GameObject& parent, int count) {
  engine::GameObject& box = Kestovar::SharedPopups::AddBox(parent, "BattleRewardInfo", {0, 0}, {760, 170});
  auto& info = box.AddComponent<BattleRewardInfo>();
  for (int i = 0; i < count; ++i) {
    engine::GameObject& view = Kestovar::ItemReward::Build(box, "Reward" + std::to_string(i + 1));
    // Views are 180 apart from -270, so four of them stand at -270, -90, 90 and 270, centred in
    // the box.
    view.transform().localPosition({-270.0f + 180.0f * static_cast<float>(i), 0, 0});
    info.itemRewards.emplace_back(view.GetComponent<Kestovar::ItemReward>());
  }
  return info;
}
