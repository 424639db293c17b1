/*
 * Checks the player's stage record: entering and clearing stages, the army, hero slots, barracks
 * floors and free-draw cooldowns. The helpers add table rows and, for barracks and heroes, the
 * matching player records, since a row alone does not give the player anything. Tests then drive
 * the record and look at both its fields and the fixture's recorders for events, quests,
 * notifications, log errors and the village. Several cases run without a village loaded, because
 * the stored progress must not depend on the scene.
 */
#include "data/player/StageData.h"

#include <string>
#include <vector>

#include "core/ProjectUtility.h"
#include "data/player/BarracksData.h"
#include "data/player/HeroData.h"
#include "data/player/UnitData.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BattleStage.h"
#include "data/tables/HeroBasic.h"
#include "engine/platform/Preferences.h"
#include "tests/support/PlayerFixture.h"

using Kestovar::StageKey;

namespace {

class StageDataTest : public PlayerFixture {
 protected:
  // Rows are keyed by stage number and sub number alone, so the chapter is only a value in the
  // row. Main stages use sub -1, and boss stays -1 unless a test needs one.
  void StageRow(int chapter, int num, int sub, int boss = -1) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->chapter_group(chapter);
    row->stage_num(num);
    row->stage_sub(sub);
    row->boss(boss);
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), std::to_string(sub));
  }
  // Barracks rows 1.. with orders 0.., and their records.
  void Barracks(int count, int openCount) {
    // Index and order differ by one: barracks 1 has order 0. The first openCount records are open,
    // so Barracks(4, 2) opens indexes 1 and 2, and the first closed order is 2.
    for (int i = 0; i < count; ++i) {
      auto row = std::make_shared<Kestovar::BarracksBasicData>();
      row->idx(i + 1);
      row->order(i);
      row->property_type(i % 3 + 1);
      AddRow<Kestovar::BarracksBasic>(row, std::to_string(i + 1));
      stage().BarracksState[i + 1] = std::make_shared<BarracksData>(i + 1, i < openCount);
    }
  }
  // Adds both the table row and the player's record under the same index. Unless told otherwise
  // the hero is unlocked.
  std::shared_ptr<HeroData> Hero(int idx, bool locked = false) {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    row->hp(100);
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
    auto hero =
        std::make_shared<HeroData>(idx, 1, 0, 0, 0, locked, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    stage().HeroState[idx] = hero;
    return hero;
  }
  std::vector<int> ArmyIndexes() {
    std::vector<int> out;
    for (const auto& unit : stage().UnitList) out.push_back(unit->idx);
    return out;
  }
};

TEST_F(StageDataTest, EnteringAStageCountsTriesFromTheSecondEntry) {
  stage().StageEnter(1, 4, -1);
  auto record = stage().stageState.begin()->second;
  // The first entry creates the record with no tries, and the second finds the same record and
  // raises the count to 1. No second record may appear for the same stage and sub number.
  EXPECT_EQ(record->tryCount, 0);
  EXPECT_EQ(stage().LastPlayStage, record);
  stage().StageEnter(1, 4, -1);
  EXPECT_EQ(record->tryCount, 1);
  EXPECT_EQ(stage().stageState.Count(), 1);
  EXPECT_EQ(stage().MainHighStage, record);
}

TEST_F(StageDataTest, StageStartEventsForMainAndHiddenStages) {
  stage().StageEnter(2, 7, -1);
  stage().StageEnter(2, 7, 1);
  ASSERT_EQ(events->size(), 2u);
  const auto& main = (*events)[0];
  EXPECT_EQ(main.name, "m_stage_start");
  EXPECT_EQ(main.Param("chapter"), "2");
  EXPECT_EQ(main.Param("stage"), "7");
  // The main stage event leaves the sub number out altogether, while the hidden one carries it as
  // its third argument.
  EXPECT_FALSE(main.Has("stage_sub"));
  const auto& hidden = (*events)[1];
  EXPECT_EQ(hidden.name, "m_hidden_stage_start");
  EXPECT_EQ(hidden.Param("stage_sub"), "1");
  EXPECT_EQ(hidden.args.size(), 3u);
}

TEST_F(StageDataTest, OnlyTheLastStageOfAChapterStoresTheClearTime) {
  // Stages 1 and 2 share chapter 1, and stage 3 starts chapter 2. Clearing 1 stores no time
  // because 2 follows in the same chapter, while clearing 2 stores it because 3 belongs to the
  // next.
  StageRow(1, 1, -1);
  StageRow(1, 2, -1);
  StageRow(2, 3, -1);
  const std::string key(ProjectUtility::SAVE_STAGE_CLEAR_TIME_KEY);
  stage().AddStageData({1, -1});
  stage().StageClear(1, -1, true);
  EXPECT_FALSE(engine::Preferences::HasKey(key));
  stage().AddStageData({2, -1});
  stage().StageClear(2, -1, true);
  // The exact match needs the clock to give the same tick when the stage is cleared and when it is
  // read here.
  EXPECT_EQ(engine::Preferences::GetString(key), std::to_string(TimeSystem::GetCurTime().Ticks()));
  // The key is removed so that the last check can only pass if clearing stage 3 writes it again.
  engine::Preferences::DeleteKey(key);
  stage().AddStageData({3, -1});
  stage().StageClear(3, -1, true);  // no stage 4: the end of the chapter
  EXPECT_TRUE(engine::Preferences::HasKey(key));
}

TEST_F(StageDataTest, HiddenBossStageCountsForBothDailyCounters) {
  StageRow(1, 3, -1);
  // Sub number 2 makes the stage hidden and 501 gives it a boss, so a single clear must raise both
  // counters by one.
  StageRow(1, 3, 2, 501);
  StageRow(1, 4, -1);
  stage().AddStageData({3, 2});
  stage().StageClear(3, 2, true);
  EXPECT_EQ(quests->Total(DailyQuestType::SP_ClearBoss), 1);
  EXPECT_EQ(quests->Total(DailyQuestType::ClearHidden), 1);
  EXPECT_TRUE(stage().IsClearStage(3, 2));
  EXPECT_EQ(notifications->Count(Category::SlotOpen), 1);
  EXPECT_EQ(notifications->Count(Category::ChapterReward), 1);
}

TEST_F(StageDataTest, ClearWithoutAStageRowIsStoredAndSkipsTheRowChecks) {
  // The record exists but no table row does. The clear is still kept and moves the highest stage
  // to 9, at the cost of one logged error, while the checks that need the row are passed over.
  stage().AddStageData({9, -1});
  stage().StageClear(9, -1, true);
  EXPECT_TRUE(stage().IsClearStage(9, -1));
  EXPECT_FALSE(engine::Preferences::HasKey(std::string(ProjectUtility::SAVE_STAGE_CLEAR_TIME_KEY)));
  EXPECT_EQ(quests->Total(DailyQuestType::SP_ClearBoss), 0);
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_EQ(stage().MainHighStage->stageNum, 9);
}

TEST_F(StageDataTest, ClearOfAnUnrecordedStageOnlyRefreshesTheChapterRewardDot) {
  // A clear does not create a record, so a stage must be added or entered first for its clear to
  // be stored.
  stage().StageClear(5, -1, true);
  EXPECT_EQ(stage().stageState.Count(), 0);
  EXPECT_EQ(notifications->Count(Category::ChapterReward), 1);
  EXPECT_EQ(notifications->Count(Category::SlotOpen), 0);
}

TEST_F(StageDataTest, LastClearAndLastPlayedMainStage) {
  EXPECT_EQ(stage().GetLastClearStage(), nullptr);
  // Only a hidden stage is recorded here, so there is no main stage to return. The answer is a
  // fresh record for stage 1, which is not put into the map.
  stage().AddStageData({3, 2});
  auto fresh = stage().GetLastPlayMainStage();
  EXPECT_EQ(fresh->GetKey(), (StageKey{1, -1}));
  EXPECT_FALSE(stage().stageState.ContainsKey({1, -1}));
  stage().AddStageData({3, -1});
  stage().AddStageData({4, -1});
  stage().StageClear(3, -1, true);
  stage().StageClear(3, 2, true);
  EXPECT_EQ(stage().GetLastClearStage()->GetKey(), (StageKey{3, 2}));
  // Stage 4 is recorded but not cleared, and it still wins as the last played main stage. The
  // hidden record is ignored here, yet it does count as a clear, which makes the clear count 2.
  EXPECT_EQ(stage().GetLastPlayMainStage()->GetKey(), (StageKey{4, -1}));
  EXPECT_EQ(stage().GetClearCount(), 2);
}

TEST_F(StageDataTest, ChapterRewardIsRecordedOnce) {
  stage().ChapterClearReward(2);
  stage().ChapterClearReward(2);
  // The second claim must neither add the chapter again nor refresh the dot, so list and counter
  // both stay at one.
  EXPECT_EQ(stage().ChapterClearRewardCompList, std::vector<int>{2});
  EXPECT_EQ(notifications->Count(Category::ChapterReward), 1);
}

TEST_F(StageDataTest, AddUnitOnAFullGroundJoinsTheArmyOnly) {
  auto ground = LoadVillage();
  // With 40 walkers the ground is full and with 39 there is room for one more. The return value
  // tells whether the unit got onto the ground, not whether it was stored: 101 is in the army
  // although the call gave false.
  ground->walkers = 40;
  EXPECT_FALSE(stage().AddUnit(101, 1, true));
  ground->walkers = 39;
  EXPECT_TRUE(stage().AddUnit(102, 1, true));
  EXPECT_EQ(ArmyIndexes(), (std::vector<int>{101, 102}));
  EXPECT_EQ(stage().UnitList[1]->arrIdx, 1);
}

TEST_F(StageDataTest, AddUnitWithoutAVillageKeepsThePaidUnit) {
  // False again means only that nothing was placed in a scene. The unit is in the list with its
  // barracks number, so callers must not add it a second time on false.
  EXPECT_FALSE(stage().AddUnit(101, 2, true));
  ASSERT_EQ(stage().UnitList.Count(), 1);
  EXPECT_EQ(stage().UnitList[0]->spawnBarrackIdx, 2);
}

TEST_F(StageDataTest, RefilledUnitsAreHiddenFromTheQuestCounters) {
  std::vector<bool> skipped;
  // The listener reads the flag at the moment the unit enters the list. The flag therefore has to
  // be set before the add and dropped after it, and the last check shows that it does not leak
  // into later adds.
  auto sub = stage().UnitList.Added().Subscribe(
      [&](const auto&) { skipped.push_back(quests->SkipCreateUnitQuest); });
  stage().AddUnit(101, 1, false);
  stage().AddUnit(101, 1, true);
  EXPECT_EQ(skipped, (std::vector<bool>{true, false}));
  EXPECT_FALSE(quests->SkipCreateUnitQuest);
  sub.Dispose();
}

TEST_F(StageDataTest, UpgradeUnitRenumbersTheLineWithoutACollectionEvent) {
  auto ground = LoadVillage();
  // The units 201, 250 and 299 share the hundreds of 205 and all become 205, including both ends
  // of the range. 101 and 305 lie outside and stay.
  for (int idx : {101, 201, 250, 299, 305}) stage().AddUnit(idx, 1, true);
  // This local counter hides the fixture's member of the same name for the rest of the test.
  int events = 0;
  auto sub = stage().UnitList.Replaced().Subscribe([&](const auto&) { ++events; });
  stage().UpgradeUnit(205);
  EXPECT_EQ(ArmyIndexes(), (std::vector<int>{101, 205, 205, 205, 305}));
  // Elements change in place, so listeners to replacements hear nothing. The ground is told
  // directly instead, once for the whole upgrade.
  EXPECT_EQ(events, 0);
  EXPECT_EQ(ground->upgraded, std::vector<int>{205});
  sub.Dispose();
}

TEST_F(StageDataTest, RemoveUnitTakesTheFirstOfThatIndex) {
  for (int idx : {101, 102, 101}) stage().AddUnit(idx, 1, true);
  // Of the two units 101 the one at the front goes, so the order left is 102, 101. Removing 999,
  // which nobody holds, changes nothing.
  stage().RemoveUnit(101);
  stage().RemoveUnit(999);
  EXPECT_EQ(ArmyIndexes(), (std::vector<int>{102, 101}));
  EXPECT_EQ(stage().UnitList[1]->arrIdx, 2);  // positions are not renumbered
}

TEST_F(StageDataTest, EnterSlotMovesAHeroAndRefusesUnknownSlots) {
  Hero(10101);
  stage().EnterSlot(10101, 0);
  // Entering a second slot empties the first, so a hero is never in slots 0 and 3 together.
  stage().EnterSlot(10101, 3);
  EXPECT_EQ(stage().GetSlot(0), -1);
  EXPECT_EQ(stage().GetSlot(3), 10101);
  EXPECT_EQ(stage().GetHeroInSlot(10101), 3);
  // Slots run from 0 to 4. A number outside that range is refused with one logged error each, and
  // the hero stays in slot 3.
  stage().EnterSlot(10101, 5);
  stage().EnterSlot(10101, -1);
  EXPECT_EQ(stage().GetSlot(3), 10101);
  EXPECT_EQ(log.Errors(), 2);
  EXPECT_EQ(stage().GetSlot(7), -1);
}

TEST_F(StageDataTest, EmptySlotsCountOnlyTheOpenOnes) {
  Hero(10101);
  // The two questions differ: IsSlotEmpty asks whether no hero is placed, HasEmptySlot whether an
  // opened slot is free. With no slots opened the first is true and the second false.
  EXPECT_TRUE(stage().IsSlotEmpty());
  EXPECT_FALSE(stage().HasEmptySlot());  // no slot open yet
  stage().AddHeroSlot();
  EXPECT_TRUE(stage().HasEmptySlot());
  stage().EnterSlot(10101, 0);
  EXPECT_FALSE(stage().HasEmptySlot());
  EXPECT_FALSE(stage().IsSlotEmpty());
  stage().OutSlotByHeroIdx(10101);
  EXPECT_TRUE(stage().IsSlotEmpty());
}

TEST_F(StageDataTest, AddHeroSlotStopsAtFiveButStillRefreshesTheDot) {
  // Five is the upper limit, so another call leaves the number as it is.
  stage().activeHeroSlot.Value(5);
  stage().AddHeroSlot();
  EXPECT_EQ(stage().activeHeroSlot.Value(), 5);
  EXPECT_EQ(notifications->Count(Category::SlotOpen), 1);
}

TEST_F(StageDataTest, IdleHeroesLightTheFootholdDots) {
  auto ground = LoadVillage();
  Hero(10101);
  // The locked hero is there to be ignored. Once 10101 has a slot the dot goes out, although 10201
  // has none.
  Hero(10201, true);
  stage().UpdateHeroHp();
  // Entering a slot refreshes the dots by itself, which gives the second recorded value without
  // another call to UpdateHeroHp.
  stage().EnterSlot(10101, 0);
  EXPECT_EQ(ground->redDots, (std::vector<bool>{true, false}));
}

TEST_F(StageDataTest, InitWithEveryBarracksOpenLeavesNoFloorToOpen) {
  Barracks(4, 4);
  stage().Init();
  EXPECT_EQ(stage().MaxOpenFloor, 4);
  // Orders run from 0 to 3, so 4 is one past the last floor and means that nothing is left to
  // open. OpenBarracks must then do nothing, even with a village loaded.
  EXPECT_EQ(stage().NextOpenOrder, 4);
  EXPECT_TRUE(stage().IsMaxFloor());
  LoadVillage();
  stage().OpenBarracks();
  EXPECT_TRUE(villageStage().opened.empty());
}

TEST_F(StageDataTest, InitFindsTheFirstClosedFloor) {
  Barracks(4, 2);
  stage().Init();
  EXPECT_EQ(stage().NextOpenOrder, 2);
  EXPECT_FALSE(stage().IsMaxFloor());
}

TEST_F(StageDataTest, OpenBarracksOpensTheFloorAndShowsItInTheVillage) {
  Barracks(3, 1);
  stage().Init();
  LoadVillage();
  auto sound = std::make_shared<RecordingSound>();
  // The recording player must be in place before the floor opens, or the sound would not reach it.
  Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(sound);
  stage().OpenBarracks();
  EXPECT_TRUE(stage().GetBarracks(2)->IsOpend);
  EXPECT_EQ(stage().NextOpenOrder, 2);
  // The village is given the order 1, while the record is looked up by its index 2. Mixing the two
  // would show the wrong floor.
  EXPECT_EQ(villageStage().opened, (std::vector<std::pair<int, bool>>{{1, false}}));
  EXPECT_EQ(village->poolChecks, 1);
  EXPECT_EQ(sound->played, std::vector<std::string>{"effect_vorel_open"});
}

TEST_F(StageDataTest, OpenBarracksWithoutAVillageStillRecordsThePurchase) {
  Barracks(3, 1);
  stage().Init();
  // The floor opens in the record and the next order moves on from 1 to 2 with no scene to show it
  // in.
  stage().OpenBarracks();
  EXPECT_TRUE(stage().GetBarracks(2)->IsOpend);
  EXPECT_EQ(stage().NextOpenOrder, 2);
}

TEST_F(StageDataTest, InitSetsUnsetCooldownsAndKeepsSavedOnes) {
  Define("hero_gacha_normal_free_cooltime", 60);
  Define("hero_gacha_special_free_cooltime", 120);
  Define("rabit_cooltime", 30);
  // Any value already present counts as saved, even one as small as 42, and Init must leave it
  // alone. The other two are unset and become the current time plus 60 and 30 seconds.
  stage().specialFreeGachaTime = 42;
  stage().Init();
  const int64_t now = TimeSystem::GetCurTime().Ticks();
  EXPECT_EQ(stage().normalFreeGachaTime, now + 60 * engine::TimeSpan::TicksPerSecond);
  EXPECT_EQ(stage().specialFreeGachaTime, 42);
  EXPECT_EQ(stage().rabbitCoolTime, now + 30 * engine::TimeSpan::TicksPerSecond);
}

TEST_F(StageDataTest, InitTwiceSubscribesOnce) {
  stage().Init();
  stage().Init();
  stage().AddUnit(101, 1, true);
  // Each subscription would report the added unit once, so a second Init that subscribed again
  // would give 2 here.
  EXPECT_EQ(notifications->Count(Category::MaxUnit), 1);
  std::vector<bool> seen;
  auto sub = stage().ShowUIProperty.Subscribe([&](const bool& v) { seen.push_back(v); });
  stage().ShowUIProperty.Value(true);
  // Subscribing delivers the current false at once. Setting true is then seen, and the value falls
  // back to false within the same call.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
  sub.Dispose();
}

TEST_F(StageDataTest, HeroCardsGoOnlyToKnownHeroes) {
  Hero(10101);
  int added = 0;
  stage().OnAddHero.AddListener([&] { ++added; });
  // Cards for a hero without a record are dropped, and the listeners are not called.
  stage().AddHero(99999, 3);
  EXPECT_EQ(added, 0);
  stage().AddHero(10101, 2);
  EXPECT_EQ(added, 1);
  EXPECT_TRUE(stage().HasHero(10101));
  EXPECT_FALSE(stage().HasHero(99999));
}

TEST_F(StageDataTest, EveryListenerOfTheCardGrantRunsAndARemovedOneNoLonger) {
  Hero(10101);
  std::vector<std::string> calls;
  stage().OnAddHero.AddListener([&] { calls.push_back("first"); });
  // The id returned here is the only handle for taking this listener off again.
  const engine::ListenerId second = stage().OnAddHero.AddListener([&] { calls.push_back("second"); });
  stage().AddHero(10101, 1);
  // Listeners run in the order they were added, and one grant reaches both.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  stage().OnAddHero.RemoveListener(second);
  stage().AddHero(10101, 1);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

}  // namespace
