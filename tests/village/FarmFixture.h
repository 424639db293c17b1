#pragma once
// The village stage from its shipped template over fixture tables of a farm: ten farmers to buy
// (the first free), five farm levels, five eras with their farm bonus, and the farm's tuning. The
// tuning is written once per test, before anything reads it: a test sets tuning() first.
#include <map>
#include <memory>
#include <string>

#include "data/player/FarmData.h"
#include "data/tables/Era.h"
#include "data/tables/Farm.h"
#include "data/tables/FarmUpgrade.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "tests/village/VillageFixture.h"
#include "village/InGameBarracksFarm.h"
#include "village/InGameFarmer.h"

class FarmFixture : public VillageFixture {
 protected:
  FarmFixture() {
    static const int kEraGroup[] = {1, 1, 1, 2, 2, 3, 4, 5, 5, 5};
    for (int k = 1; k <= 10; ++k) {
      auto row = std::make_shared<Kestovar::FarmData>();
      row->order(k);
      row->era_gourp(kEraGroup[k - 1]);
      row->cost_currency_idx(2);
      row->cost_value(20 * (k - 1) * (k - 1));
      AddRow<Kestovar::Farm>(row, std::to_string(k));
    }
    for (int level = 1; level <= 5; ++level) {
      auto row = std::make_shared<Kestovar::FarmUpgradeData>();
      row->level(level);
      row->era_gourp(level <= 3 ? 1 : 2);
      row->product_gold(10 * level);
      row->cost_currency_idx(2);
      row->cost_value(level == 1 ? 0 : 30 * level);
      AddRow<Kestovar::FarmUpgrade>(row, std::to_string(level));
    }
    static const int kBonus[] = {100, 150, 200, 300, 400};
    auto eras = tables->GetTable<Kestovar::Era>();
    for (int e = 1; e <= 5; ++e) {
      eras->GetData(e)->farm_bonus(kBonus[e - 1]);
      eras->GetData(e)->name("str_era_name_" + std::to_string(e));
    }
  }

  // The farm's tuning; a test changes entries before the first Tuned().
  std::map<std::string, int>& tuning() { return tuning_; }
  // Writes the tuning into the Define table, once.
  void Tuned() {
    if (tuned_) return;
    tuned_ = true;
    for (const auto& [key, value] : tuning_) Define(key, value);
  }

  FarmData& farm() { return *stage().FarmState; }
  void Hire(int farmers) {
    farm().NextOrder = farmers + 1;
    farm().NextOrderProperty.Value(farmers + 1);
  }
  // The stage laid out with the farm set up, the farm's widgets arrived.
  InGameBarracksFarm& LoadFarm() {
    Tuned();
    InGameStage& st = LaidOutStage();
    h.Step(2);
    return *st.BarracksFarm();
  }
  // Steps until every farmer asked for has arrived and started its first trip.
  void SettleFarmers(InGameBarracksFarm& f) {
    h.StepUntil([&] {
      if (f.PendingFarmers() > 0) return false;
      for (const auto& ref : f.farmerList)
        if (ref && ref->gameObject().activeSelf() && ref->curState == InGameFarmer::State::none) return false;
      return true;
    });
  }
  ShopSystem& shop() { return root.ShopSystem(); }
  BoostSystem& boost() { return root.BoostSystem(); }

 private:
  std::map<std::string, int> tuning_{
      {"farm_moving_time", 10},
      {"farm_gathering_time", 5},
      {"speed_booster_increment_value", 200},
      {"profit_booster_increment_value", 200},
      {"farm_finding_noraml_gem_value", 5},
      {"farm_finding_ad_gem_value", 20},
      {"farm_finding_noraml_delay_time", 600},
      {"farm_finding_ad_delay_time", 900},
      {"farm_finding_ad_hold_time", 5},
      {"farm_treasure_unit_value", 3},
      {"farm_treasure_min_value", 20},
      {"farm_treasure_max_value", 51},
      {"farm_treasure_currency_idx", 3},
      {"farm_treasure_time", 600},
  };
  bool tuned_ = false;
};
