/*
 * Checks that rewards and costs in the game tables name something that exists and carry an
 * acceptable amount. CheckRewards goes through the tables row by row and describes each reward as
 * a Triple of type, index and value. Tables with one reward per row call CheckTriple directly,
 * while those with parallel lists go through CheckTripleLists, which calls it once per entry.
 * Findings are added to the context, and hero and item indexes are looked up there, so those
 * tables must be loaded first.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "data/tables/Achievement.h"
#include "data/tables/BattleChapter.h"
#include "data/tables/BattleStage.h"
#include "data/tables/DailyAttendance.h"
#include "data/tables/DailyDungeonReward.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Item.h"
#include "data/tables/MonthlyAttendance.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestDaily.h"
#include "data/tables/QuestPass.h"
#include "data/tables/ShopCurrency.h"
#include "data/tables/ShopDailyGoods.h"
#include "data/tables/ShopPackage.h"
#include "data/tables/SubjugationStage.h"
#include "data/tables/validation/ValidationContext.h"

namespace Kestovar::validation {

namespace {

// The item that turns into cards of a random grade-3 hero.
constexpr int32_t kGradeThreeToken = 201;

// The column names travel with the numbers so that an error can point at the exact cell. Callers
// fill the members by position, so their order matters.
struct Triple {
  const char* typeColumn;
  const char* idxColumn;
  const char* valueColumn;  // none: the triple has no amount of its own
  std::string position;     // "[i]" for list entries
  int32_t type, idx, value;
};

// One rule for every reward or cost: a currency the wallet handles, a hero or an item, and a
// positive amount (zero only where the caller allows it).
void CheckTriple(ValidationContext& context, std::string_view table, const std::string& key, const Triple& t,
                 bool zeroAllowed, bool heroIsWarning = false) {
  // For a list entry, reward_idx and [2] join to reward_idx[2]; a single reward has an empty
  // position and keeps the plain column name.
  const std::string idxColumn = t.idxColumn + t.position;
  // The type decides which table the index refers to. The three known types go on to the amount
  // check even after an index error, so one triple can give two errors.
  switch (t.type) {
    case 1:
      if (t.idx < 1 || t.idx > 4) {
        context.Error(table, key, idxColumn,
                      "currency " + std::to_string(t.idx) + " is none of 1 to 4 the wallet handles");
      }
      break;
    case 2:
      if (!context.Has<HeroBasic>(t.idx)) {
        context.Error(table, key, idxColumn, "no HeroBasic row " + std::to_string(t.idx));
      } else if (heroIsWarning) {
        // The row exists, so this is a warning and not an error. Of the callers below, only Quest
        // asks for it.
        context.Warning(table, key, idxColumn, "a hero reward here shows one way and is given another");
      }
      break;
    case 3:
      if (!context.Has<Item>(t.idx)) {
        context.Error(table, key, idxColumn, "no Item row " + std::to_string(t.idx));
      } else if (t.idx == kGradeThreeToken) {
        bool gradeThree = false;
        // Entries may be null, hence the test before grade() is read. Without a grade-3 hero in
        // the table the token would have nothing to turn into.
        for (const auto& hero : context.Get<HeroBasic>().DataList()) gradeThree |= hero && hero->grade() == 3;
        if (!gradeThree) context.Error(table, key, idxColumn, "item 201 needs at least one grade-3 hero");
      }
      break;
    default:
      context.Error(table, key, t.typeColumn + t.position,
                    "reward type " + std::to_string(t.type) + " is none of 1 (currency), 2 (hero), 3 (item)");
      // With an unknown type the index and amount have no meaning, so the amount check is left out
      // and the row gets one error instead of several.
      return;
  }
  // The smallest allowed amount is 1, or 0 where zero is allowed: a value of 0 passes as 0 < 0 is
  // false, but fails otherwise as 0 < 1 is true. A null value column skips the test, whatever the
  // value member holds.
  if (t.valueColumn && t.value < (zeroAllowed ? 0 : 1)) {
    context.Error(
        table, key, t.valueColumn + t.position,
        "amount " + std::to_string(t.value) + (zeroAllowed ? " is negative" : " must be at least 1"));
  }
}

// The entries of parallel reward lists (only as far as all three reach; unequal lengths are reported apart).
void CheckTripleLists(ValidationContext& context, std::string_view table, const std::string& key,
                      const char* typeColumn, const std::vector<int32_t>& types, const char* idxColumn,
                      const std::vector<int32_t>& idxs, const char* valueColumn,
                      const std::vector<int32_t>& values, bool stageMoney = false,
                      bool heroIsWarning = false) {
  // Stopping at the shortest list keeps the indexing below in range: lengths of 3, 3 and 2 check
  // two entries, and an empty list checks none.
  const size_t n = std::min({types.size(), idxs.size(), values.size()});
  for (size_t i = 0; i < n; ++i) {
    // Zero is tolerated for currency 1 alone, and only when the caller asks for it. A stage entry
    // of type 1, index 1, value 0 passes, while index 2 with value 0 is an error.
    const bool money = stageMoney && types[i] == 1 && idxs[i] == 1;
    CheckTriple(
        context, table, key,
        {typeColumn, idxColumn, valueColumn, "[" + std::to_string(i) + "]", types[i], idxs[i], values[i]},
        money, heroIsWarning);
  }
}

}  // namespace

// The tables are independent of one another, so their order here only orders the messages.
void CheckRewards(ValidationContext& context) {
  // The final true lets a stage list currency 1 with an amount of 0; SubjugationStage below does
  // the same.
  context.ForRows(context.Get<BattleStage>(), [&](const BattleStageData& r, const std::string& key) {
    CheckTripleLists(context, "BattleStage", key, "clear_reward_type", r.clear_reward_type(),
                     "clear_reward_idx", r.clear_reward_idx(), "clear_reward_value", r.clear_reward_value(),
                     true);
  });
  context.ForRows(context.Get<SubjugationStage>(),
                  [&](const SubjugationStageData& r, const std::string& key) {
                    CheckTripleLists(context, "SubjugationStage", key, "clear_reward_type",
                                     r.clear_reward_type(), "clear_reward_idx", r.clear_reward_idx(),
                                     "clear_reward_value", r.clear_reward_value(), true);
                  });
  // A chapter has a single reward, so the position is empty, and unlike a stage it may not give an
  // amount of 0.
  context.ForRows(context.Get<BattleChapter>(), [&](const BattleChapterData& r, const std::string& key) {
    CheckTriple(context, "BattleChapter", key,
                {"clear_reward_type", "clear_reward_idx", "clear_reward_value", "", r.clear_reward_type(),
                 r.clear_reward_idx(), r.clear_reward_value()},
                false);
  });
  // The two flags are easy to mix up: false keeps zero amounts forbidden, and true turns on the
  // warning for hero rewards.
  context.ForRows(context.Get<Quest>(), [&](const QuestData& r, const std::string& key) {
    CheckTripleLists(context, "Quest", key, "reward_type", r.reward_type(), "reward_idx", r.reward_idx(),
                     "reward_value", r.reward_value(), false, true);
  });
  context.ForRows(context.Get<QuestDaily>(), [&](const QuestDailyData& r, const std::string& key) {
    CheckTriple(
        context, "QuestDaily", key,
        {"reward_type", "reward_idx", "reward_value", "", r.reward_type(), r.reward_idx(), r.reward_value()},
        false);
  });
  // A row holds two separate sets of lists. Each is cut to its own shortest list, so a short p_
  // list does not hide entries of the other.
  context.ForRows(context.Get<QuestPass>(), [&](const QuestPassData& r, const std::string& key) {
    CheckTripleLists(context, "QuestPass", key, "reward_type", r.reward_type(), "reward_idx", r.reward_idx(),
                     "reward_value", r.reward_value());
    CheckTripleLists(context, "QuestPass", key, "p_reward_type", r.p_reward_type(), "p_reward_idx",
                     r.p_reward_idx(), "p_reward_value", r.p_reward_value());
  });
  // The index column of this table ends in _id, not _idx, and the message has to use the real
  // column name.
  context.ForRows(context.Get<Achievement>(), [&](const AchievementData& r, const std::string& key) {
    CheckTriple(context, "Achievement", key,
                {"achievement_reward_type", "achievement_reward_id", "achievement_reward_value", "",
                 r.achievement_reward_type(), r.achievement_reward_id(), r.achievement_reward_value()},
                false);
  });
  context.ForRows(context.Get<DailyAttendance>(), [&](const DailyAttendanceData& r, const std::string& key) {
    CheckTripleLists(context, "DailyAttendance", key, "reward_type", r.reward_type(), "reward_idx",
                     r.reward_idx(), "reward_value", r.reward_value());
  });
  context.ForRows(context.Get<MonthlyAttendance>(),
                  [&](const MonthlyAttendanceData& r, const std::string& key) {
                    CheckTripleLists(context, "MonthlyAttendance", key, "reward_type", r.reward_type(),
                                     "reward_idx", r.reward_idx(), "reward_value", r.reward_value());
                  });
  context.ForRows(context.Get<ShopCurrency>(), [&](const ShopCurrencyData& r, const std::string& key) {
    CheckTriple(
        context, "ShopCurrency", key,
        {"reward_type", "reward_idx", "reward_value", "", r.reward_type(), r.reward_idx(), r.reward_value()},
        false);
    // The cost triple is checked only for rows without a product id. For the others its columns
    // are ignored, so they may hold anything.
    if (r.product_id().empty()) {
      CheckTriple(context, "ShopCurrency", key,
                  {"cost_type", "cost_idx", "cost_value", "", r.cost_type(), r.cost_idx(), r.cost_value()},
                  false);
    }
  });
  context.ForRows(context.Get<ShopDailyGoods>(), [&](const ShopDailyGoodsData& r, const std::string& key) {
    // The amount is a range drawn from; it is checked with the daily shop's own rules.
    CheckTriple(context, "ShopDailyGoods", key,
                {"reward_type", "reward_idx", nullptr, "", r.reward_type(), r.reward_idx(), 0}, true);
  });
  context.ForRows(context.Get<ShopPackage>(), [&](const ShopPackageData& r, const std::string& key) {
    CheckTripleLists(context, "ShopPackage", key, "reward_type", r.reward_type(), "reward_idx",
                     r.reward_idx(), "reward_value", r.reward_value());
  });
  // Both the reward and its exchange are checked for type and index only: the null column switches
  // the amount test off, and the 0 is just a filler.
  context.ForRows(context.Get<DailyDungeonReward>(), [&](const DailyDungeonRewardData& r,
                                                         const std::string& key) {
    CheckTriple(context, "DailyDungeonReward", key,
                {"reward_type", "reward_idx", nullptr, "", r.reward_type(), r.reward_idx(), 0}, false);
    CheckTriple(context, "DailyDungeonReward", key,
                {"exchange_reward_type", "exchange_reward_idx", nullptr, "", r.exchange_reward_type(),
                 r.exchange_reward_idx(), 0},
                false);
  });
}

}  // namespace Kestovar::validation
