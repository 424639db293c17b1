#pragma once
// The village stage of GroundFixture with the production panels' pieces standing on a canvas of
// their own: a unit card, an upgrade card and a buy-all bar built from their shipped builders,
// upgrade rows for five levels, and the texts of the toasts and titles the cards show.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/player/BarracksData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BarracksUpgrade.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/village/GroundFixture.h"
#include "ui/popups/PopupToastmessage.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/ItemCardButtonUnit.h"
#include "village/ItemCardButtonUpgrade.h"
#include "village/UnitPurchase.h"

class CardFixture : public GroundFixture {
 protected:
  CardFixture() {
    // Levels 1 to 5; the price of a level is its cost column.
    const int costs[] = {0, 120, 200, 300, 400};
    for (int level = 1; level <= 5; ++level) UpgradeRow(level, costs[level - 1]);
    for (const char* key :
         {"str_gold_lack_toast", "str_max_unit_toast", "str_free", "str_barracks_one_product", "str_atk_up",
          "str_hp_up", "str_barracks_open_toast", "str_barracks_title_1"})
      Text(key, key);
    Text("str_lv2", "Lv.{0}");
    for (int uid : {1101, 1102, 2101, 3101}) UnitRow(uid)->barracks_upgrade_max_level(3);
    InGameAllUnitBuyUI::TutorialPrice = false;
    auto* config = Kestovar::Config::Instance();
    for (const char* name : {"Dynamic_Icon_Barracks_Near", "Dynamic_Icon_Barracks_FarLock",
                             "Dynamic_Icon_Barracks_DefenseLock"}) {
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->name = name;
      config->DynamicAtlas->Add(sprite);
    }
    h.catalog().RegisterTemplate(
        "Test/Cards", "Cards",
        [](engine::GameObject& board) {
          board.AddComponent<engine::ui::Canvas>();
          ItemCardButtonUnit::Build(board);
          ItemCardButtonUpgrade::Build(board);
          InGameAllUnitBuyUI::Build(board);
        },
        true);
  }
  ~CardFixture() override { InGameAllUnitBuyUI::TutorialPrice = false; }

  void UpgradeRow(int level, int cost) {
    auto row = std::make_shared<Kestovar::BarracksUpgradeData>();
    row->level(level);
    row->cost(engine::BigInteger(cost));
    AddRow<Kestovar::BarracksUpgrade>(row, std::to_string(level));
  }
  std::shared_ptr<Kestovar::BarracksUnitData> UnitRow(int uid) {
    return tables->GetTable<Kestovar::BarracksUnit>()->GetData(uid);
  }
  // Takes the unit's row out of the table, as a broken data file would have it.
  void DropUnitRow(int uid) {
    auto table = tables->GetTable<Kestovar::BarracksUnit>();
    auto rows = table->DataList();
    auto keys = table->FirstKey();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i] && rows[i]->idx() == uid) {
        rows.erase(rows.begin() + static_cast<long>(i));
        keys.erase(keys.begin() + static_cast<long>(i));
        break;
      }
    }
    table->DataList(rows);
    table->FirstKey(keys);
    tables->Load();
  }

  // The pieces, once the stage is laid out (the cards find their barracks on it).
  void BuildBoard() {
    board = h.catalog().BuildNow("Test/Cards", nullptr);
    unitCard = board->GetComponentInChildren<ItemCardButtonUnit>();
    upgradeCard = board->GetComponentInChildren<ItemCardButtonUpgrade>();
    bar = board->GetComponentInChildren<InGameAllUnitBuyUI>();
  }

  engine::BigInteger Money() { return mode().Money().Value(); }
  void SetMoney(long long amount) { mode().Money().Value(engine::BigInteger(amount)); }
  // The army holds `units` units of a cap of `cap`.
  void Army(int units, int cap) {
    stage().MAX_UNIT = cap;
    for (int i = 0; i < units; ++i) stage().UnitList.Add(std::make_shared<UnitData>(1101, 1, i));
  }
  // The toast's line once it has loaded, "" when no toast was opened.
  std::string Toast() {
    h.Step(2);
    auto* toast = root.UISystem().GetUI<Kestovar::PopupToastmessage>();
    if (!toast || !toast->gameObject().activeSelf() || !toast->message) return "";
    std::string line = toast->message->text();
    toast->message->text("");
    return line;
  }
  // Steps until every paid unit's walker has come or gone.
  void SettleWalkers() {
    EXPECT_TRUE(h.StepUntil(
        [] {
          return Kestovar::UnitPurchase::Pending(false) == 0 && Kestovar::UnitPurchase::Pending(true) == 0;
        },
        3));
  }
  bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

  engine::Ref<engine::GameObject> board;
  ItemCardButtonUnit* unitCard = nullptr;
  ItemCardButtonUpgrade* upgradeCard = nullptr;
  InGameAllUnitBuyUI* bar = nullptr;
};
