/*
 * Checks at which moment the player records raise their signals and ask their hooks, relative to
 * the change they make in themselves. A test builds the rows and records it needs, attaches
 * Listening objects whose lambdas append a line to seen, runs the operations and compares the
 * whole list, so a wrong order, a missing call or an extra one fails. The flags in a line are read
 * from the record during the callback, which is what pins the moment. Questions to the game are
 * answered by functions set in the PlayerContext hooks, which the fixture puts back afterwards.
 */
#include <functional>
#include <string>
#include <vector>

#include "data/player/AttendanceData.h"
#include "data/player/BarracksData.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerRules.h"
#include "data/player/PlayerSignals.h"
#include "data/player/QuestData.h"
#include "data/player/ShopData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UnitData.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BattleStage.h"
#include "data/tables/DailyAttendance.h"
#include "data/tables/Era.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "data/tables/QuestDaily.h"
#include "data/tables/ShopDailyGoods.h"
#include "data/tables/ShopPiggybank.h"
#include "engine/platform/Preferences.h"
#include "tests/data/player/RecordFixture.h"

using Kestovar::PlayerContext;
using Kestovar::PlayerRules;
using Kestovar::PlayerSignals;

// Each signal is raised at the point of its record's operation where the game used to be called:
// the listeners below look at the record while they run, so they see what the game saw then.

namespace {

// One listener on one signal for the length of a test.
template <class... A>
class Listening {
 public:
  // The argument types are deduced from the signal, so a test writes Listening name(signal,
  // lambda) without spelling them out.
  template <class F>
  Listening(engine::Event<A...>& signal, F listener)
      : signal_(signal), id_(signal.AddListener(std::function<void(A...)>(std::move(listener)))) {}
  // Locals die in reverse order, so whatever the lambda captures by reference must be declared
  // before the Listening object; then the listener is gone before its captures are.
  ~Listening() { signal_.RemoveListener(id_); }
  // A copy would remove the same listener id a second time.
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;

 private:
  engine::Event<A...>& signal_;
  engine::ListenerId id_;
};

std::string Dot(NotificationCategory category) {
  return "dot " + std::to_string(static_cast<int>(category));
}
std::string Quest(DailyQuestType type) {
  return "quest " + std::to_string(static_cast<int>(type));
}
// Yields " clear+" or " clear-"; the leading space lets several flags be chained onto one line.
std::string Flag(const char* name, bool on) {
  return std::string(" ") + name + (on ? "+" : "-");
}

class PlayerSignalsTest : public RecordFixture {
 protected:
  // The lookup keys are num and sub; chapter goes into the row only. A sub of -1 is a valid second
  // key, as in StageRow(1, 3, -1).
  void StageRow(int chapter, int num, int sub, int boss = -1) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->chapter_group(chapter);
    row->stage_num(num);
    row->stage_sub(sub);
    row->boss(boss);
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), std::to_string(sub));
  }
  // Makes barracks 1 to count with orders 0 to count - 1, the first openCount of them open.
  // Barracks(3, 1) gives orders 0, 1 and 2 with only order 0 bought.
  void Barracks(int count, int openCount) {
    for (int i = 0; i < count; ++i) {
      auto row = std::make_shared<Kestovar::BarracksBasicData>();
      row->idx(i + 1);
      row->order(i);
      AddRow<Kestovar::BarracksBasic>(row, std::to_string(i + 1));
      stage().BarracksState[i + 1] = std::make_shared<BarracksData>(i + 1, i < openCount);
    }
  }
  // Adds a table row with 100 hit points and a level 1 record, and returns the same record the
  // stage holds, so a test can change it and watch it through either path.
  std::shared_ptr<HeroData> Hero(int idx, bool locked, int cards = 0) {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    row->hp(100);
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
    auto hero =
        std::make_shared<HeroData>(idx, 1, cards, 0, 0, locked, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    stage().HeroState[idx] = hero;
    return hero;
  }
  // Keeps the list order and repeated indices, so comparing the result checks both.
  std::vector<int> Army() {
    std::vector<int> out;
    for (const auto& unit : stage().UnitList) out.push_back(unit->idx);
    return out;
  }
  // Starts empty in each test, because gtest builds a new fixture object for every one.
  std::vector<std::string> seen;
};

TEST_F(PlayerSignalsTest, StageClearAnnouncesTheSlotDotTheChapterEndTheQuestsAndTheChapterDotInTurn) {
  StageRow(1, 3, -1);
  StageRow(1, 3, 2, 501);  // no stage 4: clearing a stage of 3 ends the chapter
  stage().AddStageData({3, 2});
  // Whether this key exists tells on which side of the stored clear time a signal falls: dot 6
  // comes before it, the two quest counts and dot 20 after it.
  const std::string key(PlayerRules::SAVE_STAGE_CLEAR_TIME_KEY);
  Listening dots(PlayerSignals::RedDotChanged, [&](NotificationCategory category) {
    seen.push_back(Dot(category) + Flag("clear", stage().IsClearStage(3, 2)) +
                   Flag("time", engine::Preferences::HasKey(key)));
  });
  Listening quests(PlayerSignals::DailyQuestCounted, [&](DailyQuestType type, int value) {
    seen.push_back(Quest(type) + " x" + std::to_string(value) +
                   Flag("time", engine::Preferences::HasKey(key)));
  });
  stage().StageClear(3, 2, true);
  EXPECT_EQ(seen, (std::vector<std::string>{"dot 6 clear+ time-", "quest 3 x1 time+", "quest 102 x1 time+",
                                            "dot 20 clear+ time+"}));
}

TEST_F(PlayerSignalsTest, AUnitJoinsBetweenTheQuestSkipAndItsReleaseAndTheArmyDotSeesItJoined) {
  stage().Init();
  // The answer is true, so AddUnit returns true; the recorded army size shows that the question
  // comes before the unit joins.
  PlayerContext::hooks().villageGroundHasRoom = [&] {
    seen.push_back("ground? army " + std::to_string(stage().UnitList.Count()));
    return true;
  };
  Listening skip(PlayerSignals::CreateUnitQuestSkipped, [&](bool skipped) {
    seen.push_back(std::string(skipped ? "skip" : "count") + " army " +
                   std::to_string(stage().UnitList.Count()));
  });
  Listening dots(PlayerSignals::RedDotChanged, [&](NotificationCategory category) {
    seen.push_back(Dot(category) + " army " + std::to_string(stage().UnitList.Count()));
  });
  EXPECT_TRUE(stage().AddUnit(101, 1, false));
  // With true as the third argument no skip is raised, but the signal carrying false still follows
  // the dot. This call therefore adds three lines where the first one added four.
  EXPECT_TRUE(stage().AddUnit(102, 1, true));
  EXPECT_EQ(seen, (std::vector<std::string>{"ground? army 0", "skip army 0", "dot 0 army 1", "count army 1",
                                            "ground? army 1", "dot 0 army 2", "count army 2"}));
}

TEST_F(PlayerSignalsTest, WithoutAnAnswerAboutTheGroundAUnitJoinsTheArmyOnly) {
  // An unset hook gives the same result as one that answers false. The return value speaks of the
  // ground, not of the army, which the unit joins in both cases.
  EXPECT_FALSE(stage().AddUnit(101, 1, true));
  PlayerContext::hooks().villageGroundHasRoom = [] { return false; };
  EXPECT_FALSE(stage().AddUnit(102, 1, true));
  EXPECT_EQ(Army(), (std::vector<int>{101, 102}));
}

TEST_F(PlayerSignalsTest, SlotAndChapterDotsComeOnceTheRecordHoldsTheChange) {
  Listening dots(PlayerSignals::RedDotChanged, [&](NotificationCategory category) {
    seen.push_back(Dot(category) + " slots " + std::to_string(stage().activeHeroSlot.Value()) + " chapters " +
                   std::to_string(stage().ChapterClearRewardCompList.size()));
  });
  // Dot 6 already sees one active slot and dot 20 already sees one reward in the list, so both
  // come after their change.
  stage().AddHeroSlot();
  stage().ChapterClearReward(2);
  stage().ChapterClearReward(2);  // already taken: nothing to announce
  EXPECT_EQ(seen, (std::vector<std::string>{"dot 6 slots 1 chapters 0", "dot 20 slots 1 chapters 1"}));
}

TEST_F(PlayerSignalsTest, ABarracksFloorIsAnnouncedAfterThePurchaseIsRecorded) {
  Barracks(3, 1);
  stage().Init();
  Listening opened(PlayerSignals::BarracksOpened, [&](int order) {
    // Barracks 2 is read in both callbacks. In the second line "bought+" thus still speaks of the
    // floor with order 1, and only the next order, 3, shows that the second purchase was recorded.
    seen.push_back("floor " + std::to_string(order) + Flag("bought", stage().GetBarracks(2)->IsOpend) +
                   " next " + std::to_string(stage().NextOpenOrder));
  });
  stage().OpenBarracks();
  stage().OpenBarracks();
  stage().OpenBarracks();  // every floor open: nothing happens
  EXPECT_EQ(seen, (std::vector<std::string>{"floor 1 bought+ next 2", "floor 2 bought+ next 3"}));
}

TEST_F(PlayerSignalsTest, TheIdleHeroCheckSeesTheSlotTheHeroWasJustPutIn) {
  Hero(10101, false);
  Hero(10201, true);
  Listening idle(PlayerSignals::IdleHeroChecked, [&](bool any) {
    seen.push_back(std::string(any ? "idle" : "busy") + " slot " +
                   std::to_string(stage().GetHeroInSlot(10101)));
  });
  // This call raises the check as well and gives the first line, where slot -1 means that the hero
  // is in no slot.
  stage().UpdateHeroHp();
  // With 10101 in slot 0 only the locked 10201 is left outside, and a locked hero does not count
  // as idle, so the answer turns to false.
  stage().EnterSlot(10101, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"idle slot -1", "busy slot 0"}));
}

TEST_F(PlayerSignalsTest, AnUpgradedUnitLineIsAnnouncedBeforeTheArmyIsRenumbered) {
  for (int idx : {101, 201, 250, 305}) stage().AddUnit(idx, 1, true);
  // Filled inside the callback, because the army has already been renumbered by the time
  // UpgradeUnit returns.
  std::vector<int> armyThen;
  Listening upgraded(PlayerSignals::UnitLineUpgraded, [&](int uid) {
    seen.push_back("line " + std::to_string(uid));
    armyThen = Army();
  });
  // Units in the same hundred as 205 take its index: 201 and 250 both become 205, while 101 and
  // 305 stay as they are.
  stage().UpgradeUnit(205);
  EXPECT_EQ(seen, std::vector<std::string>{"line 205"});
  EXPECT_EQ(armyThen, (std::vector<int>{101, 201, 250, 305}));
  EXPECT_EQ(Army(), (std::vector<int>{101, 205, 205, 305}));
}

TEST_F(PlayerSignalsTest, HeroCardsAnnounceTheHeroDotAndAnUnlockLightsTheNewHeroAfterTheHitPointPass) {
  auto open = Hero(10101, false, 2);
  auto locked = Hero(10201, true);
  Listening changed(PlayerSignals::RedDotEntryChanged, [&](NotificationCategory category, int target) {
    seen.push_back(Dot(category) + " of " + std::to_string(target) + " cards " +
                   std::to_string(stage().GetHero(target)->CardCount));
  });
  Listening idle(PlayerSignals::IdleHeroChecked, [&](bool) { seen.push_back("hit points"); });
  Listening lit(PlayerSignals::RedDotEntryLit, [&](NotificationCategory category, int target) {
    seen.push_back(Dot(category) + " lit for " + std::to_string(target) +
                   Flag("locked", stage().GetHero(target)->IsLock));
  });
  // An open hero keeps the cards, 2 + 3 = 5, and raises the entry dot with the new count.
  open->IncreaseCard(3);
  // For a locked hero one card is enough to unlock it. No card dot is raised; the hit point pass
  // comes first, then the lit dot, which already sees the hero unlocked.
  locked->IncreaseCard(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"dot 3 of 10101 cards 5", "hit points",
                                            "dot 10 lit for 10201 locked-"}));
}

TEST_F(PlayerSignalsTest, AnalyticsEventsCarryTheRecordAsItIsAfterTheChange) {
  for (int idx : {1, 2}) {
    auto row = std::make_shared<Kestovar::EraData>();
    row->idx(idx);
    AddRow<Kestovar::Era>(row, std::to_string(idx));
  }
  Define("upgrade_default_value", 10);
  // The level 2 row asks for one card, which is just what the hero below is created with.
  auto up = std::make_shared<Kestovar::HeroUpgradeData>();
  up->level(2);
  up->need_card(1);
  AddRow<Kestovar::HeroUpgrade>(up, "2");
  auto hero = Hero(10101, false, 1);
  Listening events(
      PlayerSignals::AnalyticsEvent, [&](const std::string& name, const std::vector<KvParameter>& args) {
        // The part before the bar is what the event carries, the part after it is the record read
        // during the callback. Both must show the new state, as in lv=2 next to level 2.
        std::string line = name;
        for (const auto& p : args) line += " " + p._key + "=" + std::to_string(p._value);
        line += " | era " + std::to_string(stage().EraState->CurrentEra) + " level " +
                std::to_string(hero->Level) + " tries " + std::to_string(stage().stageState.Count());
        seen.push_back(line);
      });
  stage().EraState->IncreaseEra();
  hero->IncreaseLevel(1);
  // The count of stageState has gone from 0 to 1 by the time m_stage_start is sent.
  stage().StageEnter(1, 4, -1);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "m_era_change stage=1 era_idx=2 | era 2 level 1 tries 0",
                      "m_hero_upgrade stage=1 hero_idx=10101 lv=2 | era 2 level 2 tries 0",
                      "m_stage_start chapter=1 stage=4 | era 2 level 2 tries 1",
                  }));
}

TEST_F(PlayerSignalsTest, ADailyQuestTakenCountsBeforeItsSaveIsAskedAndReportsAfter) {
  auto& quest = *mode().QuestData();
  // An entry made by hand replaces the daily draw, so this test needs no quest rows.
  quest.DailyQuestValue[7] = std::make_shared<DailyQuestValueData>();
  Listening counted(PlayerSignals::DailyQuestCounted, [&](DailyQuestType type, int) {
    seen.push_back(Quest(type) + Flag("taken", quest.GetDailyData(7)->receive) +
                   Flag("saving", user().saving));
  });
  Listening events(PlayerSignals::AnalyticsEvent,
                   [&](const std::string& name, const std::vector<KvParameter>&) {
                     seen.push_back(name + Flag("saving", user().saving));
                   });
  // The saving flag is off at the quest count and on at the analytics event, so the save request
  // lies between the two.
  quest.ClearDailyQuest(7);
  quest.ClearDailyQuest(7);  // taken already
  EXPECT_EQ(seen, (std::vector<std::string>{"quest 2 taken+ saving-", "m_day_quest saving+"}));
}

TEST_F(PlayerSignalsTest, TheDailyQuestsAreAnnouncedOnceTheyAreDrawn) {
  // Three rows of the same era; only row 1 has an ad reward.
  for (int idx : {1, 101, 102}) {
    auto row = std::make_shared<Kestovar::QuestDailyData>();
    row->idx(idx);
    row->era_idx(1);
    row->reward_ad(idx == 1 ? 1 : 0);
    AddRow<Kestovar::QuestDaily>(row, std::to_string(idx));
  }
  auto& quest = *mode().QuestData();
  // The size read in the callback is 3, one entry for each row, so the draw is complete when the
  // signal comes.
  Listening drawn(PlayerSignals::DailyQuestsDrawn,
                  [&] { seen.push_back(std::to_string(quest.DailyQuestValue.size())); });
  quest.ResetDailyQuest();
  EXPECT_EQ(seen, std::vector<std::string>{"3"});
}

TEST_F(PlayerSignalsTest, AShortDailyShopIsAnnouncedAndTheListThenHandedBackIsTheFilledOne) {
  auto row = std::make_shared<Kestovar::ShopDailyGoodsData>();
  row->idx(1);
  row->order({1, 2});
  AddRow<Kestovar::ShopDailyGoods>(row, "1");
  auto& shop = *mode().ShopData();
  int announced = 0;
  Listening shortList(PlayerSignals::DailyProductsShort, [&] {
    ++announced;
    // The listener fills the list while GetDailyDataList is still running, and that same call
    // hands back both products, so the list is read after the signal. Both places share one
    // record, which is enough since only the size is checked.
    shop.dailyDataList.assign(2, std::make_shared<DailyProductData>());
  });
  EXPECT_EQ(shop.GetDailyDataList().size(), 2u);
  EXPECT_EQ(shop.GetDailyDataList().size(), 2u);
  // The second call finds the list filled and raises nothing.
  EXPECT_EQ(announced, 1);
}

TEST_F(PlayerSignalsTest, TheTreasureTimerIsHandedOverBeforeTheHuntStartsAndTakenBackBeforeItEnds) {
  Define("farm_treasure_time", 600);
  auto& farm = *stage().FarmState;
  std::function<void()> timer;
  // A filled function asks for a timer to be installed, an empty one for its removal. On
  // installation the end time is already set but the hunt is not yet on; on removal both are still
  // in place.
  Listening changed(PlayerSignals::TreasureTimerChanged, [&](const std::function<void()>& action) {
    seen.push_back(std::string(action ? "install" : "remove") +
                   Flag("hunting", farm.TreasureHuntProperty.Value()) +
                   Flag("end", farm.treasureEndTime > 0));
    // Kept beyond the callback so that the test can call it in the timer's place.
    timer = action;
  });
  farm.StartTreasureHunt();
  // Stops the test here if nothing was handed over, as calling an empty std::function throws.
  ASSERT_TRUE(timer);
  timer();  // before the end time: the hunt goes on
  EXPECT_TRUE(farm.TreasureHuntProperty.Value());
  farm.EndTreasureHunt();
  EXPECT_EQ(seen, (std::vector<std::string>{"install hunting- end+", "remove hunting+ end+"}));
  EXPECT_FALSE(timer);
}

TEST_F(PlayerSignalsTest, EraAttendanceAndPiggyBankDotsComeAfterTheirRecordsChanged) {
  for (int day : {1, 2, 3}) {
    auto row = std::make_shared<Kestovar::DailyAttendanceData>();
    row->day(day);
    AddRow<Kestovar::DailyAttendance>(row, std::to_string(day));
  }
  auto piggy = std::make_shared<Kestovar::ShopPiggybankData>();
  piggy->idx(1);
  // One AddPiggyBank adds 5, seen as "piggy 5" in the fourth line, and the reset brings it back to
  // 0.
  piggy->add_value(5);
  piggy->max(100);
  AddRow<Kestovar::ShopPiggybank>(piggy, "1");
  ClearTutorial("3");
  auto& era = *stage().EraState;
  auto& attendance = *mode().AttendanceData();
  // Each line shows the state of all three records, so it also proves that the later changes have
  // not happened yet.
  Listening dots(PlayerSignals::RedDotChanged, [&](NotificationCategory category) {
    seen.push_back(Dot(category) + Flag("pass", era.GetLevelRewardInfo(1)[1]) + " day " +
                   std::to_string(attendance.attCount) + Flag("got", attendance.IsRewarded(1, true)) +
                   " piggy " + std::to_string(user().PiggyBankSave.Value()));
  });
  // Only a flag being set raises dot 4; this call leaves no line in seen.
  era.SetLevelRewardInfo(1, 1, false);  // a flag taken back: nothing to announce
  era.SetLevelRewardInfo(1, 1, true);
  attendance.AddAttendDay();
  attendance.SetRewarded(1, true);
  user().AddPiggyBank();
  user().ResetPiggyBank();
  EXPECT_EQ(seen,
            (std::vector<std::string>{"dot 4 pass+ day 0 got- piggy 0", "dot 19 pass+ day 1 got- piggy 0",
                                      "dot 19 pass+ day 1 got+ piggy 0", "dot 15 pass+ day 1 got+ piggy 5",
                                      "dot 15 pass+ day 1 got+ piggy 0"}));
}

// ---- the questions

TEST_F(PlayerSignalsTest, TheSubjugationArmyAsksForItsGroundBeforeAndForRoomAfterTheUnitJoins) {
  auto& subjugation = *mode().Subjugation();
  EXPECT_FALSE(subjugation.AddUnit(101, 1, true));  // no village, no ground
  // Without a ground the unit is turned away altogether, unlike the next call, where it joins
  // although the result is false.
  EXPECT_EQ(subjugation.UnitList.Count(), 0);
  auto& hooks = PlayerContext::hooks();
  hooks.subjugationGroundExists = [&] {
    seen.push_back("ground? army " + std::to_string(subjugation.UnitList.Count()));
    return true;
  };
  EXPECT_FALSE(subjugation.AddUnit(101, 1, true));  // a ground, but nobody says it has room
  hooks.subjugationGroundHasRoom = [&] {
    seen.push_back("room? army " + std::to_string(subjugation.UnitList.Count()));
    return true;
  };
  // Unit 101 is in the army by now, so the ground question sees 1 and the room question, asked
  // after 102 has joined, sees 2.
  EXPECT_TRUE(subjugation.AddUnit(102, 1, true));
  EXPECT_EQ(seen, (std::vector<std::string>{"ground? army 0", "ground? army 1", "room? army 2"}));
}

TEST_F(PlayerSignalsTest, ThePassRewardAsksTheTutorialAndThePremiumPass) {
  auto& era = *stage().EraState;
  // At pass level 1 with the normal reward taken, only the premium reward is left, so the result
  // depends on the hook answers alone.
  era.PassLevelProperty.Value(1);
  era.GetLevelRewardInfo(1)[0] = true;  // the normal reward is taken, the premium one is not
  auto& hooks = PlayerContext::hooks();
  EXPECT_FALSE(era.HasGetablePassReward());  // no premium pass without an answer
  hooks.premiumPass = [] { return true; };
  EXPECT_TRUE(era.HasGetablePassReward());
  std::string asked;
  // An active tutorial holds the reward back even with the premium pass. The key is recorded to
  // show which tutorial is asked about.
  hooks.tutorialActive = [&](const std::string& key) {
    asked = key;
    return true;
  };
  EXPECT_FALSE(era.HasGetablePassReward());
  EXPECT_EQ(asked, "2");
}

TEST(PlayerContextTest, WithoutPlayerDataTheRecordsFindNone) {
  // Must be a copy, since a reference would be emptied by the next line. This test runs without
  // RecordFixture and so has to put the shared hooks back itself.
  const auto saved = PlayerContext::hooks();
  PlayerContext::hooks() = {};
  EXPECT_EQ(PlayerContext::UserData(), nullptr);
  EXPECT_EQ(PlayerContext::Mode(), nullptr);
  EXPECT_EQ(PlayerContext::Stage(), nullptr);
  // Without player data the stage number falls back to 1, while the lookups above give null.
  EXPECT_EQ(PlayerContext::LastPlayMainStageNum(), 1);
  EXPECT_FALSE(PlayerRules::IsClearTuto("1"));
  EXPECT_FALSE(PlayerRules::IsContentsOpen(ContentsOpenType::EraOpenTuto));
  // Neither call may touch the missing player data; getting past them is the whole check.
  PlayerContext::RequestSave();  // nobody to save: nothing happens
  PlayerContext::SendEvent("m_nobody_listens", {KvParameter("stage", 1)});
  PlayerContext::hooks() = saved;
}

// With no listener, every operation still completes its own record.
TEST_F(PlayerSignalsTest, WithNobodyListeningTheOperationsStillCompleteTheirRecords) {
  Barracks(2, 1);
  stage().Init();
  // Unlike the earlier stage test, the boss sits on the row with sub -1, and that is the stage
  // cleared below.
  StageRow(1, 1, -1, 501);
  stage().AddStageData({1, -1});
  Define("farm_treasure_time", 600);
  auto hero = Hero(10201, true);

  stage().OpenBarracks();
  stage().StageClear(1, -1, true);
  stage().AddUnit(101, 1, false);
  // 105 is in the same hundred as 101 and takes its place, so the army check below expects 105
  // alone.
  stage().UpgradeUnit(105);
  hero->IncreaseCard(1);
  stage().FarmState->StartTreasureHunt();
  // The entry has to exist before ClearDailyQuest can mark it as taken, because no daily draw runs
  // here.
  mode().QuestData()->DailyQuestValue[3] = std::make_shared<DailyQuestValueData>();
  mode().QuestData()->ClearDailyQuest(3);

  EXPECT_TRUE(stage().GetBarracks(2)->IsOpend);
  EXPECT_TRUE(stage().IsClearStage(1, -1));
  EXPECT_EQ(Army(), std::vector<int>{105});
  EXPECT_FALSE(hero->IsLock);
  EXPECT_TRUE(stage().FarmState->TreasureHuntProperty.Value());
  EXPECT_TRUE(mode().QuestData()->GetDailyData(3)->receive);
  // The test never asks for a save itself, so the flag comes from the operations above.
  EXPECT_TRUE(user().saving);
}

}  // namespace
