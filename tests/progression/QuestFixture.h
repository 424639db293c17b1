/*
 * Puts a real quest system under test on top of the player fixture. The constructor hands the
 * system to root and sets up the upgrade, era and quest records; a test then adds the table rows
 * it needs, opens the counting gates and sets up units, heroes or money. What the quest system
 * made of it is read back from the quest record through the counters, and from the system's own
 * queue through the toasts.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/player/BarracksData.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/QuestData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "data/tables/QuestDaily.h"
#include "progression/QuestSystem.h"
#include "tests/support/PlayerFixture.h"

// The real quest system whose toasts stay in the queue, so that a test reads every toast queued.
class HeldToastQuests : public QuestSystem {
 public:
  void UpdateNoti() override {}
};

// The player fixture with a real quest system in place of its recording one, the records bound as
// after a load, and quest tables built per test.
template <class TQuests = HeldToastQuests>
class QuestFixtureOf : public PlayerFixture {
 protected:
  QuestFixtureOf() {
    auto q = std::make_unique<TQuests>();
    // Taken before the move, which hands ownership to root and leaves q empty.
    system_ = q.get();
    root.Replace<QuestSystem>(std::move(q));
    stage().UpgradeData->Init();
    stage().EraState->Create();
    quest().Init();
  }

  TQuests& quests() { return *system_; }
  QuestData& quest() { return *mode().QuestData(); }

  // The number of the quest type serves as both the row's key and the end of its title key: type
  // number 3 gives key "3" and title "title_3".
  void Basic(QuestType idx, int type) {
    auto row = std::make_shared<Kestovar::QuestBasicData>();
    row->idx(static_cast<int>(idx));
    row->type(type);
    row->title("title_" + std::to_string(static_cast<int>(idx)));
    AddRow<Kestovar::QuestBasic>(row, std::to_string(static_cast<int>(idx)));
  }
  // Rows are keyed by order alone, so each quest of a test needs an order of its own, whatever its
  // era. The reward lists are empty by default; the row is returned so that a test can look at it
  // or change it later.
  std::shared_ptr<Kestovar::QuestData> Quest(int order, int era, QuestType type, int target,
                                             std::vector<int> rewardType = {},
                                             std::vector<int> rewardIdx = {},
                                             std::vector<int> rewardValue = {}) {
    auto row = std::make_shared<Kestovar::QuestData>();
    row->quest_order(order);
    row->era_gourp(era);
    row->quest_type(static_cast<int>(type));
    row->quest_value(engine::BigInteger(target));
    row->reward_type(std::move(rewardType));
    row->reward_idx(std::move(rewardIdx));
    row->reward_value(std::move(rewardValue));
    return AddRow<Kestovar::Quest>(row, std::to_string(order));
  }
  void Daily(DailyQuestType idx, int target, bool ad = false) {
    auto row = std::make_shared<Kestovar::QuestDailyData>();
    row->idx(static_cast<int>(idx));
    row->era_idx(1);
    row->quest_value(target);
    row->reward_ad(ad ? 1 : 0);
    row->title("daily_" + std::to_string(static_cast<int>(idx)));
    AddRow<Kestovar::QuestDaily>(row, std::to_string(static_cast<int>(idx)));
  }
  // Today's drawn entry of that kind, at 0 and not received.
  DailyQuestValueData& Drawn(DailyQuestType idx) {
    // Overwrites an earlier entry of the same kind, so a second call starts afresh and a reference
    // from the first must not be used again.
    auto& entry = quest().DailyQuestValue[static_cast<int>(idx)];
    entry = std::make_shared<DailyQuestValueData>();
    return *entry;
  }
  engine::BigInteger DailyCount(DailyQuestType idx) {
    auto* entry = quest().GetDailyData(static_cast<int>(idx));
    // The -1 tells a quest that was not drawn from one drawn and still at 0.
    return entry ? entry->prop.Value() : engine::BigInteger(-1);
  }

  // The main-quest counting opens with tutorial "2", the daily one with tutorial "4".
  void OpenMainGate() { ClearTutorial("2"); }
  void OpenDailyGate() { ClearTutorial("4"); }
  void Era(int era) { stage().EraState->CurrentEraProperty.Value(era); }

  // Acc reads the counter kept for one quest type; Own reads the single value that is not kept by
  // type.
  engine::BigInteger Acc(QuestType type) { return quest().GetAccQV(static_cast<int>(type)).Value(); }
  engine::BigInteger Own() { return quest().NoneAccQuestValue.Value(); }
  void AddUnits(int count, bool counted = true) {
    // One call per unit: a count of 3 is three separate additions, and 0 adds nothing.
    for (int i = 0; i < count; ++i) stage().AddUnit(101, 1, counted);
  }
  std::shared_ptr<HeroData> Hero(int idx, int level = 1) {
    auto hero =
        std::make_shared<HeroData>(idx, level, 0, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    // Written to the property as well, so that it holds the level whatever the constructor does
    // with it.
    hero->LevelProperty.Value(level);
    stage().HeroState[idx] = hero;
    return hero;
  }
  void Barracks(int idx, bool open) {
    stage().BarracksState[idx] = std::make_shared<BarracksData>(idx, open);
  }
  void Levels(int melee, int ranged, int tanker) {
    stage().UpgradeData->meleeLevelProperty.Value(melee);
    stage().UpgradeData->rangedLevelProperty.Value(ranged);
    stage().UpgradeData->tankerLevelProperty.Value(tanker);
  }
  void Money(int amount) { mode().Money().Value(engine::BigInteger(amount)); }
  void Gems(int amount) { user().Cash.Value(amount); }

  // The titles of the toasts queued so far, in order.
  std::vector<std::string> Toasts() {
    std::vector<std::string> titles;
    // Reads without removing, so a second call gives the same list. These are title keys, not the
    // texts shown to a player.
    for (const auto& noti : quests().notiQueue) titles.push_back(noti.titleKey);
    return titles;
  }

 private:
  // Not owned: valid only while root keeps the system installed by the constructor.
  TQuests* system_ = nullptr;
};

using QuestFixture = QuestFixtureOf<>;
