#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/ConfigEnums.h"

// The feature gates, in the ContentsOpen table's idx space.
enum class ContentsOpenType : int {
  InGameTuto = 1,
  UnitUpgrade = 2,
  ShopHeroGacha = 3,
  EraOpenTuto = 4,
  AdsFree = 101,
  Review = 104,
  ShopScrollReddot = 1001,
  BattleSpeedToggle = 1002,
  BattleExitBtn = 1004,
  AdsFly = 1005,
  BattleAutoRespawn = 1006,
  BattleDirectBtn = 1007,
  OfflineReward = 1008,
  DailyShop = 1009,
  AutoNextBattle = 1010,
  OpenSubjugation = 10001,
};

namespace Kestovar {

// The game rules the player records compute themselves from the tables and the records.
// ProjectUtility offers each of them to the rest of the game under the same name.
class PlayerRules {
 public:
  // The game-clock ticks, as decimal text, of the last chapter end or new game.
  static constexpr std::string_view SAVE_STAGE_CLEAR_TIME_KEY = "save_stage_clear_time";

  // Whether the key is in the player's cleared tutorials; false without player data.
  static bool IsClearTuto(const std::string& key);
  // Whether the feature is open for the player now.
  static bool IsContentsOpen(ContentsOpenType contentsType);
  // The first barracks whose kind is the hero's kind; -1 when none.
  static int GetBarracksIndexByHero(int heroIdx);
  // The key text of a record counter: the member name ("PromotionPurchased_<product>" for 96),
  // or the decimal digits of a number without a member.
  static std::string GetRecordCountText(Kestovar::ConfigEnums::RecordCountKeys key,
                                        const std::vector<std::string>& objs);
};

}  // namespace Kestovar
