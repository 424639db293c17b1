/*
 * Checks the village content tables, and their references to one another, and reports what breaks
 * a rule through the context passed in. CheckVillage is a single run from barracks and units
 * through farms, eras and gates to items and weights. Some passes gather facts for later ones: the
 * unit pass records which barracks have a starting unit, and the farm upgrade pass records which
 * eras it covers, so these must stay ahead of the passes that read them. Sprite and colour lookups
 * happen only when the registries hold a read config.
 */
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BarracksUpgrade.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/Currency.h"
#include "data/tables/Era.h"
#include "data/tables/Farm.h"
#include "data/tables/FarmUpgrade.h"
#include "data/tables/Item.h"
#include "data/tables/LocalPush.h"
#include "data/tables/Potion.h"
#include "data/tables/ShopHeroGacha.h"
#include "data/tables/Sp.h"
#include "data/tables/BattleStage.h"
#include "data/tables/validation/ValidationContext.h"
#include "engine/system/BigInteger.h"

namespace Kestovar::validation {

namespace {

// A unit open from the start has no research price.
const engine::BigInteger kNotResearched(-1);

// Pads to at least two digits, so 7 gives 07 and 12 stays 12; the sprite names and colour keys
// built below depend on it.
std::string Two(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

void CheckVillage(ValidationContext& context) {
  const auto& eras = context.Get<Era>();
  // Serves below as the highest era number too, which holds only while eras are numbered 1 to n
  // without gaps.
  const int eraCount = int(eras.DataList().size());
  const auto& upgrades = context.Get<BarracksUpgrade>();
  // With no rows this is 0, so no unit cap can fall within 1 to lastUpgrade and the range check
  // below fails for each unit.
  const int lastUpgrade = upgrades.DataList().empty() ? 0 : upgrades.DataList().back()->level();

  // Barracks: idx 1 … n with order idx − 1, one per property.
  std::set<int> properties;
  int expectedIdx = 1;
  context.ForRows(context.Get<BarracksBasic>(), [&](const BarracksBasicData& r, const std::string& key) {
    if (r.idx() != expectedIdx)
      context.Error("BarracksBasic", key, "idx", "barracks must run 1, 2, 3 in table order");
    // Advances on a mismatch too: rows 1, 3, 4 are compared with 1, 2, 3, so both 3 and 4 are
    // reported.
    ++expectedIdx;
    if (r.order() != r.idx() - 1) context.Error("BarracksBasic", key, "order", "must be idx - 1");
    // The insert comes last, so only a property within 1 to 3 is recorded; its second is false
    // when an earlier barracks already took that property.
    if (r.property_type() < 1 || r.property_type() > 3 || !properties.insert(r.property_type()).second) {
      context.Error("BarracksBasic", key, "property_type", "must be a distinct property 1 to 3");
    }
  });

  // Units.
  std::map<int, bool> hasStartUnit;  // barracks -> has a unit open from the start
  // Keyed by idx / 100, which joins barracks and line: unit 2303 counts under 23.
  std::map<int, int> unitsPerLine;
  std::map<int, int> lastCapOfLine;
  context.ForRows(context.Get<BarracksUnit>(), [&](const BarracksUnitData& r, const std::string& key) {
    auto error = [&](const char* column, const std::string& message) {
      context.Error("BarracksUnit", key, column, message);
    };
    if (!context.Has<BarracksBasic>(r.barracks_idx()))
      error("barracks_idx", "no BarracksBasic row " + std::to_string(r.barracks_idx()));
    if (r.open_cost() != kNotResearched && r.open_cost().Sign() < 0)
      error("open_cost", "must be -1 or at least 0");
    if (r.barracks_upgrade_max_level() < 1 || r.barracks_upgrade_max_level() > lastUpgrade) {
      error("barracks_upgrade_max_level",
            "must be 1 to the last BarracksUpgrade level " + std::to_string(lastUpgrade));
    }
    if (r.unit_hp() <= 0) error("unit_hp", "must be above 0");
    if (r.unit_atk() <= 0) error("unit_atk", "must be above 0");
    if (r.atk_speed() <= 0) error("atk_speed", "must be above 0 (it divides the attack)");
    if (r.unit_speed() <= 0) error("unit_speed", "must be above 0");
    if (r.unit_ingame_speed() <= 0) error("unit_ingame_speed", "must be above 0");
    if (r.unit_atk_range() <= 0) error("unit_atk_range", "must be above 0");
    // Leaves this row only. The stat checks above still apply to these units, but the id rules
    // below would not fit: 9101 / 1000 is 9, not its barracks 1.
    if (r.idx() >= 9000) return;  // the tutorial army: never bought, researched or upgraded
    if (r.product_cost() <= 0) error("product_cost", "must be above 0");
    if (r.idx() / 1000 != r.barracks_idx()) error("barracks_idx", "must be idx / 1000");
    const int line = (r.idx() / 100) % 10;
    if (line != r.unit_horizontal() || line < 1 || line > 3)
      error("unit_horizontal", "must be (idx / 100) mod 10, 1 to 3");
    if (r.idx() % 100 != r.open_era_idx() || !context.Has<Era>(r.open_era_idx())) {
      error("open_era_idx", "must be idx mod 100 and name an Era row");
    }
    const int lineKey = r.idx() / 100;
    // A new key starts at 0, so the first row met in table order is the first unit; the count goes
    // up either way.
    const bool first = unitsPerLine[lineKey]++ == 0;
    if (first && r.idx() % 10 != r.unit_horizontal())
      error("idx", "the first unit of a line must end in its line number");
    // Catches gaps: after 1101, a unit 1103 needs 1102 to exist somewhere in the table.
    if (!first && !context.Has<BarracksUnit>(r.idx() - 1))
      error("idx", "the unit before it in the line is missing");
    // Testing for exactly 9 reports an overlong line once, at its ninth unit, and not again for
    // the tenth.
    if (unitsPerLine[lineKey] == 9) error("idx", "more than 8 units in one line");
    if (!first && r.barracks_upgrade_max_level() < lastCapOfLine[lineKey]) {
      error("barracks_upgrade_max_level", "must not decrease along a line");
    }
    // Stored even after an error, so each unit is compared with its direct predecessor: caps 5, 3,
    // 4 report only the 3.
    lastCapOfLine[lineKey] = r.barracks_upgrade_max_level();
    // Tutorial units have already returned, so they cannot count as a barracks' starting unit.
    if (r.open_cost() == kNotResearched) hasStartUnit[r.barracks_idx()] = true;
  });
  // Needs the finished unit pass; a barracks absent from the map reads as false and is reported.
  context.ForRows(context.Get<BarracksBasic>(), [&](const BarracksBasicData& r, const std::string& key) {
    if (!hasStartUnit[r.idx()])
      context.Error("BarracksBasic", key, "idx", "no unit of this barracks is open from the start");
  });
  for (int i = 1; i <= 3; ++i) {
    // Gives 9101, 9201 and 9301, one tutorial unit for each barracks.
    const int id = 9001 + 100 * i;
    auto unit = context.Get<BarracksUnit>().GetData(id);
    if (!unit) {
      context.Error("BarracksUnit", std::to_string(id), "idx", "the tutorial unit is missing");
      continue;
    }
    if (unit->barracks_idx() != i)
      context.Error("BarracksUnit", std::to_string(id), "barracks_idx", "must be " + std::to_string(i));
    if (unit->unit_horizontal() >= 1 && unit->unit_horizontal() <= 3) {
      context.Error("BarracksUnit", std::to_string(id), "unit_horizontal",
                    "a tutorial unit must stay out of research lines");
    }
    // With 10 eras, 10 is rejected and 11 passes.
    if (unit->open_era_idx() <= eraCount) {
      context.Error("BarracksUnit", std::to_string(id), "open_era_idx",
                    "a tutorial unit must open after the last era");
    }
  }

  // Upgrade prices never fall.
  std::optional<engine::BigInteger> previousCost;
  context.ForRows(upgrades, [&](const BarracksUpgradeData& r, const std::string& key) {
    if (previousCost && r.cost() < *previousCost)
      context.Error("BarracksUpgrade", key, "cost", "must not be below the level before");
    previousCost = r.cost();
  });

  context.ForRows(context.Get<Farm>(), [&](const FarmData& r, const std::string& key) {
    if (!context.Has<Era>(r.era_gourp()))
      context.Error("Farm", key, "era_gourp", "no Era row " + std::to_string(r.era_gourp()));
  });
  std::set<int> farmEras;
  context.ForRows(context.Get<FarmUpgrade>(), [&](const FarmUpgradeData& r, const std::string& key) {
    if (!context.Has<Era>(r.era_gourp()))
      context.Error("FarmUpgrade", key, "era_gourp", "no Era row " + std::to_string(r.era_gourp()));
    // Read by the era pass below, which wants at least one upgrade row for each era.
    farmEras.insert(r.era_gourp());
    if (r.cost_currency_idx() != 2 && r.cost_currency_idx() != 3) {
      context.Error("FarmUpgrade", key, "cost_currency_idx", "must be 2 (energy) or 3 (gems)");
    }
    if (r.product_gold() <= 0) context.Error("FarmUpgrade", key, "product_gold", "must be above 0");
  });

  // Eras.
  if (eraCount < 2) context.Error("Era", "", "", "needs at least 2 eras");
  if (!context.Has<Era>(7))
    context.Error("Era", "7", "", "era 7 is missing (the island emblem falls back to it)");
  context.ForRows(eras, [&](const EraData& r, const std::string& key) {
    if (r.item_value() < 0 || (r.idx() == 1 && r.item_value() != 0)) {
      context.Error("Era", key, "item_value", "must be at least 0, and 0 for era 1");
    }
    if (r.unit_max() < 3) context.Error("Era", key, "unit_max", "must be at least 3");
    if (r.farm_bonus() <= 0) context.Error("Era", key, "farm_bonus", "must be above 0");
    if (!farmEras.count(r.idx()))
      context.Error("FarmUpgrade", "", "era_gourp", "no farm level of era " + key);
    const auto& reg = context.registries;
    // Without a read config the sprite lookups are skipped, so no sprite is reported as missing.
    if (reg.configRead) {
      if (!reg.HasSprite("EmblemAtlas", r.icon()))
        context.Error("Era", key, "icon", "no sprite " + r.icon() + " in EmblemAtlas");
      // The two names pad differently: era 3 needs Dynamic_Era_Back_03 but
      // Dynamic_Icon_ClassEmblem_3.
      for (const std::string& name :
           {"Dynamic_Era_Back_" + Two(r.idx()), "Dynamic_Icon_ClassEmblem_" + std::to_string(r.idx())}) {
        if (!reg.HasSprite("DynamicAtlas", name))
          context.Error("Era", key, "idx", "no sprite " + name + " in DynamicAtlas");
      }
      if (!reg.HasSprite("UnitBodyAtlas", "Unit_W_Miner_" + Two(r.idx()))) {
        context.Error("Era", key, "idx",
                      "no farmer sprite Unit_W_Miner_" + Two(r.idx()) + " in UnitBodyAtlas");
      }
    }
  });
  if (context.registries.configRead) {
    // Runs one past the last era: 10 eras need EraBack01 to EraBack11.
    for (int e = 1; e <= eraCount + 1; ++e) {
      const std::string colour = "EraBack" + Two(e);
      if (!context.registries.textColours.count(colour) || !context.registries.imageColours.count(colour)) {
        context.Error("Config", colour, "", "the era background colour is missing");
      }
    }
  }

  // Gates.
  for (int id : {2, 3, 101, 104, 1001, 1002, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 10001}) {
    if (!context.Has<ContentsOpen>(id))
      context.Warning("ContentsOpen", std::to_string(id), "", "missing; the gate stays closed");
  }
  context.ForRows(context.Get<ContentsOpen>(), [&](const ContentsOpenData& r, const std::string& key) {
    if (r.idx() == 1 || r.idx() == 4) context.Warning("ContentsOpen", key, "idx", "no gate reads this row");
    // This row keeps an era number in value and -1 in stage, so it returns before the rules for
    // the other gates, which want value within 0 to 2 and stage to be a main stage.
    if (r.idx() == 10001) {
      if (!context.Has<Era>(r.value())) context.Error("ContentsOpen", key, "value", "must name an Era row");
      if (r.stage() != -1) context.Error("ContentsOpen", key, "stage", "must be -1");
      return;
    }
    if (r.value() < 0 || r.value() > 2) context.Error("ContentsOpen", key, "value", "must be 0, 1 or 2");
    // Stages from 10000 up are refused even when such a row exists.
    if (!context.Get<BattleStage>().GetData({r.stage(), -1}) || r.stage() >= 10000) {
      context.Error("ContentsOpen", key, "stage", "no main stage " + std::to_string(r.stage()));
    }
  });

  // Currencies, items, potions, weights, notifications.
  for (int id : {1, 2, 3, 4, 101, 102}) {
    if (!context.Has<Currency>(id)) context.Error("Currency", std::to_string(id), "", "missing");
  }
  for (int id : {1, 2, 101, 102, 201, 301, 302, 303, 401, 501, 502, 503, 40001}) {
    if (!context.Has<Item>(id)) context.Error("Item", std::to_string(id), "", "missing");
  }
  context.ForRows(context.Get<ShopHeroGacha>(), [&](const ShopHeroGachaData& r, const std::string& key) {
    auto ticket = context.Get<Item>().GetData(r.cost_ticket_idx());
    if (!ticket) {
      context.Error("ShopHeroGacha", key, "cost_ticket_idx",
                    "no Item row " + std::to_string(r.cost_ticket_idx()));
    } else if (ticket->gem_value() <= 0) {
      // Filed under Item, where the price is kept; each summon row using the ticket raises it
      // again.
      context.Error("Item", std::to_string(r.cost_ticket_idx()), "gem_value",
                    "a summon ticket needs a gem price above 0");
    }
  });
  for (int id : {301, 302, 303}) {
    auto potion = context.Get<Potion>().GetData(id);
    if (!potion) {
      context.Error("Potion", std::to_string(id), "", "missing");
      continue;
    }
    if (!context.Has<Item>(id)) context.Error("Potion", std::to_string(id), "idx", "has no Item row");
    if (potion->recovery_time() <= 0)
      context.Error("Potion", std::to_string(id), "recovery_time", "must be above 0");
  }
  // Combat-power weights: base 0 and 100 for units, 1000 and 1100 for monsters; k = 1 divides.
  for (int base : {0, 100, 1000, 1100}) {
    // Covers base + 1 to base + 6, for example 101 to 106; only the first of each six must be
    // positive, here 101.
    for (int k = 1; k <= 6; ++k) {
      auto weight = context.Get<Sp>().GetData(base + k);
      if (!weight) {
        context.Error("Sp", std::to_string(base + k), "", "missing");
      } else if (k == 1 && weight->value() <= 0) {
        context.Error("Sp", std::to_string(base + k), "value", "must be above 0 (it divides)");
      }
    }
  }
  for (int id : {1, 2, 4, 5, 7}) {
    if (!context.Has<LocalPush>(id)) context.Error("LocalPush", std::to_string(id), "", "missing");
  }
}

}  // namespace Kestovar::validation
