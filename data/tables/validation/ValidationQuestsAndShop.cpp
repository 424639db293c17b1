/*
 * Checks the rules of quests, achievements and the shop: references to other tables, allowed
 * ranges, and rows that must exist under a fixed id. CheckQuestsAndShop goes through the tables
 * one after another and reports to the ValidationContext, with an empty row key where the finding
 * concerns a whole table. Some rules need a full walk before they can be judged, so the lambdas
 * fill counters and sets that are tested once the walk is over. The set of product ids lives
 * longest: four shop tables add to it, and repeats are looked for at the very end.
 */
#include <map>

#include "engine/system/BigInteger.h"
#include <set>
#include <string>

#include "data/tables/Achievement.h"
#include "data/tables/AchievementType.h"
#include "data/tables/Era.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Localize.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "data/tables/QuestDaily.h"
#include "data/tables/QuestPass.h"
#include "data/tables/ShopCurrency.h"
#include "data/tables/ShopDailyGoods.h"
#include "data/tables/ShopHeroGacha.h"
#include "data/tables/ShopPackage.h"
#include "data/tables/ShopPiggybank.h"
#include "data/tables/ShopQuestPass.h"
#include "data/tables/ShopVip.h"
#include "data/tables/validation/ValidationContext.h"

namespace Kestovar::validation {

namespace {

// Slots are numbered from 1 to this value. The message about a wrong slot has its 12 written out,
// so change it as well.
constexpr int kDailyShopSlots = 12;
constexpr int kCurrencySections = 3;

bool Positive(const engine::BigInteger& big) { return big.Sign() > 0; }

}  // namespace

void CheckQuestsAndShop(ValidationContext& context) {
  int lastEra = 0;
  context.ForRows(context.Get<Quest>(), [&](const QuestData& r, const std::string& key) {
    if (!context.Has<Era>(r.era_gourp()))
      context.Error("Quest", key, "era_gourp", "no Era row " + std::to_string(r.era_gourp()));
    // Compared with the row just before, whatever its state: eras 1, 3, 2, 3 give one error, at
    // the 2. Equal eras pass, so many quests can share one.
    if (r.era_gourp() < lastEra)
      context.Error("Quest", key, "era_gourp", "must not decrease along the chain");
    lastEra = r.era_gourp();
    if (!context.Has<QuestBasic>(r.quest_type()))
      context.Error("Quest", key, "quest_type", "no QuestBasic row " + std::to_string(r.quest_type()));
    if (!Positive(r.quest_value())) context.Error("Quest", key, "quest_value", "must be above 0");
  });
  const std::set<int> shortcuts = {1, 2, 3, 11, 15, 101, 102};
  context.ForRows(context.Get<QuestBasic>(), [&](const QuestBasicData& r, const std::string& key) {
    if (r.type() != 1 && r.type() != 2) context.Error("QuestBasic", key, "type", "must be 1 or 2");
    if (r.idx() >= 1001 && r.idx() <= 1004 && r.type() != 2)
      context.Error("QuestBasic", key, "type", "an era quest has type 2");
    // A quest may ask for a shortcut only if its idx is in the set above; a row whose shortcut is
    // not 1 is free of this rule.
    if (r.shortcut() == 1 && !shortcuts.count(r.idx()))
      context.Error("QuestBasic", key, "shortcut", "no screen to go to for this quest");
  });
  const std::set<int> dailyTypes = {1, 2, 3, 4, 5, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
  int adRows = 0, plainFirstEra = 0;
  context.ForRows(context.Get<QuestDaily>(), [&](const QuestDailyData& r, const std::string& key) {
    if (!dailyTypes.count(r.idx())) context.Error("QuestDaily", key, "idx", "not a daily quest type");
    if (r.quest_value() <= 0) context.Error("QuestDaily", key, "quest_value", "must be above 0");
    // A video quest counts here whatever its era, and one of era 1 is not counted again among the
    // others. Plain quests of later eras count for neither minimum.
    if (r.reward_ad() == 1) {
      ++adRows;
    } else if (r.era_idx() == 1) {
      ++plainFirstEra;
    }
  });
  if (adRows < 5)
    context.Error("QuestDaily", "", "reward_ad", "the daily draw needs at least 5 video quests");
  if (plainFirstEra < 8)
    context.Error("QuestDaily", "", "era_idx", "the daily draw needs at least 8 other quests of era 1");
  context.ForRows(context.Get<QuestPass>(), [&](const QuestPassData& r, const std::string& key) {
    // -1 is the one value below 1 that passes; 0 and -2 are reported.
    if (r.quest_count() < 1 && r.quest_count() != -1)
      context.Error("QuestPass", key, "quest_count", "must be at least 1 or -1");
  });

  // Achievements.
  std::map<int, engine::BigInteger> lastCount;
  std::set<int> groups;
  const auto& types = context.Get<AchievementType>();
  context.ForRows(context.Get<Achievement>(), [&](const AchievementData& r, const std::string& key) {
    if (r.idx() == 1000) context.Error("Achievement", key, "idx", "1000 is kept free");
    if ((r.achievement_type() == 1 || r.achievement_type() == 2) &&
        (r.achievement_type_target_idx() < 1 || r.achievement_type_target_idx() > 3)) {
      context.Error("Achievement", key, "achievement_type_target_idx", "a currency 1 to 3");
    }
    if (!Positive(r.achievement_type_count())) {
      context.Error("Achievement", key, "achievement_type_count", "must be above 0");
    } else if (lastCount.count(r.idx()) && !(lastCount[r.idx()] < r.achievement_type_count())) {
      context.Error("Achievement", key, "achievement_type_count", "must increase across the tiers");
    }
    lastCount[r.idx()] = r.achievement_type_count();
    // Noted before the early return below, so the name of the group is checked even if the
    // achievement type is unknown.
    groups.insert(r.type_group());
    auto type = types.GetData(r.achievement_type());
    if (!type) {
      context.Error("Achievement", key, "achievement_type",
                    "no AchievementType row " + std::to_string(r.achievement_type()));
      return;
    }
    std::string icon = type->icon();
    // The target idx fills the first "{0}": with target 2, an icon "a_{0}" is looked up as "a_2".
    // An icon without the mark is used as it stands.
    if (auto at = icon.find("{0}"); at != std::string::npos)
      icon.replace(at, 3, std::to_string(r.achievement_type_target_idx()));
    if (context.registries.configRead && !context.registries.HasSprite("DynamicAtlas", icon)) {
      // Reported on the AchievementType row because the icon is written there, although the target
      // idx comes from the Achievement row.
      context.Error("AchievementType", std::to_string(r.achievement_type()), "icon",
                    "no sprite " + icon + " in DynamicAtlas");
    }
  });
  for (int g : groups) {
    const std::string name = "str_achievement_group_name_" + std::to_string(g);
    if (!context.Get<Localize>().GetData(name))
      context.Error("Localize", name, "en", "missing; an achievement group is named by it");
  }

  // Shop.
  std::set<int> currencyGroups;
  // A multiset, because the number of rows selling each product is needed at the end.
  std::multiset<std::string> products;
  context.ForRows(context.Get<ShopCurrency>(), [&](const ShopCurrencyData& r, const std::string& key) {
    currencyGroups.insert(r.group());
    // A row without a product id is not a paid one, so it may give something other than gems and
    // stays out of the product count.
    if (!r.product_id().empty()) {
      products.insert(r.product_id());
      if (r.reward_type() != 1 || r.reward_idx() != 3)
        context.Error("ShopCurrency", key, "reward_idx", "a paid product gives gems");
    }
  });
  if (int(currencyGroups.size()) > kCurrencySections) {
    context.Error("ShopCurrency", "", "group",
                  "more groups than the shop's " + std::to_string(kCurrencySections) + " sections");
  }

  std::map<int, int> rowsOfSlot;
  context.ForRows(context.Get<ShopDailyGoods>(), [&](const ShopDailyGoodsData& r, const std::string& key) {
    auto error = [&](const char* column, const std::string& message) {
      context.Error("ShopDailyGoods", key, column, message);
    };
    for (int slot : r.order()) {
      if (slot < 1 || slot > kDailyShopSlots)
        error("order", "slot " + std::to_string(slot) + " is not one of 1 to 12");
      // A row can list several slots and counts for each of them. A slot out of range gets an
      // entry too, but the loop over 1 to 12 below never looks at it.
      ++rowsOfSlot[slot];
      if (slot == 1 && r.cost_type() != 0) error("cost_type", "slot 1 products are free (0)");
      if (slot == 2 && (r.idx() != 201 || r.reward_type() != 1 || r.reward_idx() != 1)) {
        error("order", "slot 2 holds the gold sack 201 only");
      }
    }
    // The size is tested first, so elements 0 and 1 exist when they are read. Equal amounts such
    // as 5, 5 pass.
    if (r.reward_value().size() != 2 || r.reward_value()[0] > r.reward_value()[1] ||
        r.reward_value()[0] < 0) {
      error("reward_value", "must be two amounts, min <= max");
    }
    const auto& d = r.discount_rate();
    // Together the tests hold both rates within 0 to 100: 10, 30 passes, while 30, 10 and 10, 120
    // fail.
    if (!d.empty() && (d.size() != 2 || d[0] < 0 || d[1] > 100 || d[0] > d[1])) {
      error("discount_rate", "must be [] or two rates within 0 to 100, min <= max");
    }
    if (r.cost_type() != 0 && r.cost_type() != 1) error("cost_type", "must be 0 (video) or 1 (gems)");
  });
  for (int slot = 1; slot <= kDailyShopSlots; ++slot) {
    // operator[] gives 0 for a slot that no row named, which is what marks it as unfilled.
    if (!rowsOfSlot[slot])
      context.Error("ShopDailyGoods", "", "order", "no product for slot " + std::to_string(slot));
  }

  for (int id : {1, 2}) {
    auto gacha = context.Get<ShopHeroGacha>().GetData(id);
    if (!gacha) {
      context.Error("ShopHeroGacha", std::to_string(id), "", "missing");
    } else if (gacha->cost_ticket_value().size() != 2 || gacha->cost_ticket_value()[0] <= 0 ||
               gacha->cost_ticket_value()[1] <= 0) {
      context.Error("ShopHeroGacha", std::to_string(id), "cost_ticket_value", "must be two prices above 0");
    }
  }

  const auto& packages = context.Get<ShopPackage>();
  auto starter = packages.GetData(100001);
  // One message covers three cases: no row, another type, or another product id. The missing row
  // is tested first, before anything is read from it.
  if (!starter || starter->type() != 1 || starter->product_id() != "vorel_package_001") {
    context.Error("ShopPackage", "100001", "", "the starter pack (type 1, vorel_package_001) is missing");
  }
  if (!packages.GetData(10006)) context.Error("ShopPackage", "10006", "", "missing");
  bool orderOne = false;
  context.ForRows(packages, [&](const ShopPackageData& r, const std::string& key) {
    orderOne |= r.order() == 1;
    if (r.type() < 1 || r.type() > 4) context.Error("ShopPackage", key, "type", "must be 1 to 4");
    // The lists are tested for being empty before their first element is read, and only the first
    // reward is bound to be a hero; the ones after it are free.
    if (r.type() == 3 && (r.reward_type().empty() || r.reward_type()[0] != 2 || r.reward_idx().empty() ||
                          !context.Has<HeroBasic>(r.reward_idx()[0]))) {
      context.Error("ShopPackage", key, "reward_type[0]", "a hero pack's first reward is a hero (2, hero)");
    }
    if (r.limit_count() != -1 && r.limit_count() < 1)
      context.Error("ShopPackage", key, "limit_count", "must be -1 or at least 1");
    if (r.product_id().empty()) context.Error("ShopPackage", key, "product_id", "must not be empty");
    products.insert(r.product_id());
  });
  if (!orderOne) context.Error("ShopPackage", "", "order", "no package with order 1");
  if (context.Get<ShopPiggybank>().DataList().empty())
    context.Error("ShopPiggybank", "", "", "needs at least one row");
  context.ForRows(context.Get<ShopPiggybank>(), [&](const ShopPiggybankData& r, const std::string& key) {
    // With min above 0 and not above max, max is above 0 as well and needs no test of its own.
    if (r.min() <= 0 || r.min() > r.max())
      context.Error("ShopPiggybank", key, "min", "must be above 0 and at most max");
    if (r.add_value() <= 0) context.Error("ShopPiggybank", key, "add_value", "must be above 0");
    products.insert(r.product_id());
  });
  bool pass = false;
  context.ForRows(context.Get<ShopQuestPass>(), [&](const ShopQuestPassData& r, const std::string&) {
    pass |= r.product_id() == "vorel_pass_001";
    products.insert(r.product_id());
  });
  if (!pass) context.Error("ShopQuestPass", "", "product_id", "no row sells vorel_pass_001");
  // The set yields each id once, so a product sold by three rows gives one error. Repeats are
  // found within a table and between ShopCurrency, ShopPackage, ShopPiggybank and ShopQuestPass,
  // so this must stay behind the walks that fill the multiset. Empty ids are skipped, as they name
  // no product.
  for (const auto& product : std::set<std::string>(products.begin(), products.end())) {
    if (!product.empty() && products.count(product) > 1) {
      context.Error("ShopPackage", "", "product_id", "product " + product + " is sold by more than one row");
    }
  }
}

}  // namespace Kestovar::validation
