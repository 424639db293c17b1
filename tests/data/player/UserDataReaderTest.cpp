/*
 * Checks how UserDataReader turns a verified buffer into the player's records, and that a save
 * written by the game loads back unchanged. The table-driven tests describe a save with
 * CustomSave, pass it through ReadInto and compare the fields. The last test goes the other way:
 * it fills the live model, calls Save and Load, and compares the new records with the values it
 * set. Within a test the same user object serves every case, so values from one case are still
 * there when the next is read.
 */
#include <gtest/gtest.h>

#include "data/player/AttendanceData.h"
#include "data/player/BarracksData.h"
#include "data/player/BoostData.h"
#include "data/player/DailyProductData.h"
#include "data/player/DailyQuestValueData.h"
#include "data/player/DungeonData.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/FlyAdsData.h"
#include "data/player/HeroData.h"
#include "data/player/ItemData.h"
#include "data/player/PackageData.h"
#include "data/player/QuestData.h"
#include "data/player/ShopData.h"
#include "data/player/StageClearData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UnitData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataMain.h"
#include "data/player/UserDataReader.h"
#include "tests/data/player/CustomSave.h"
#include "tests/data/player/SaveFixture.h"

namespace {

// Lets a test hand the reader a described save directly, without files or the saver's fallbacks.
class UserDataReaderTest : public SaveFixture {
 protected:
  // Reads the buffer into fresh records, as a load does.
  bool ReadInto(const CustomSave& save, std::string* error = nullptr) {
    // The buffer must pass the structural check even when the reader is expected to refuse it.
    // EXPECT is used with an early return because the ASSERT macros cannot be used in a function
    // that returns a value.
    auto buffer = Kestovar::UserDataBuffer::FromBytes(save.Build());
    EXPECT_TRUE(buffer);
    if (!buffer) return false;
    // Both pointers must name the same new record, or values from an earlier case could be
    // mistaken for loaded ones. Fields held by user() itself are not renewed here, so the reader
    // has to overwrite them.
    user().mainData = std::make_shared<UserDataMain>();
    user().CurMode = user().mainData;
    return Kestovar::UserDataReader::Read(user(), buffer->Root(), error);
  }
};

TEST_F(UserDataReaderTest, TutorialKeysGainTheImpliedThree) {
  struct Case {
    const char* text;
    std::vector<std::string> keys;
  };
  // Key 4 without key 3 gets 3 appended at the end: "1;2;4" becomes 1, 2, 4, 3. A list that
  // already has 3 keeps its order. The empty text must give no keys at all, even though the case
  // before it left two in user().Tutorial.
  const Case cases[] = {{"1;2;4", {"1", "2", "4", "3"}}, {"3;4", {"3", "4"}}, {"", {}}, {"4", {"4", "3"}}};
  for (const auto& c : cases) {
    CustomSave save;
    save.tutorial = c.text;
    ASSERT_TRUE(ReadInto(save)) << c.text;
    EXPECT_EQ(user().Tutorial, c.keys) << c.text;
  }
}

TEST_F(UserDataReaderTest, HeroSlotsAreAlwaysFive) {
  struct Case {
    std::vector<int> saved;
    std::vector<int> loaded;
  };
  // Short lists are filled with -1 up to five entries, and longer ones are cut after the fifth, so
  // 6 and 7 are dropped.
  const Case cases[] = {{{11, 12, 13}, {11, 12, 13, -1, -1}},
                        {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}},
                        {{}, {-1, -1, -1, -1, -1}},
                        {{3, -1, -1, -1, -1}, {3, -1, -1, -1, -1}}};
  for (const auto& c : cases) {
    CustomSave save;
    save.heroslot = c.saved;
    ASSERT_TRUE(ReadInto(save));
    EXPECT_EQ(std::vector<int>(stage().HeroSlot.begin(), stage().HeroSlot.end()), c.loaded);
  }
}

TEST_F(UserDataReaderTest, BarracksFollowTheDesignTable) {
  CustomSave save;
  // 9 is no longer in the table, 2 is repeated (the first wins), 3 was never saved.
  save.barracks = {{9, true}, {2, true}, {1, true}, {2, false}};
  ASSERT_TRUE(ReadInto(save));
  // Pairs are gathered in iteration order, so the comparison covers the order too: the saved 2 and
  // 1 come first, and the missing 3 follows as closed.
  std::vector<std::pair<int, bool>> loaded;
  for (const auto& [idx, b] : stage().BarracksState) loaded.emplace_back(idx, b->IsOpend);
  const std::vector<std::pair<int, bool>> expected{{2, true}, {1, true}, {3, false}};
  EXPECT_EQ(loaded, expected);
}

TEST_F(UserDataReaderTest, EmptyNumberTextsReadZeroAndBadOnesFail) {
  struct Case {
    std::optional<std::string> rune;
    std::optional<std::string> count;
    bool reads;
  };
  // Absent and empty texts both read as zero, while a stray letter or an enormous number makes the
  // whole read fail. Each bad text is paired with a good one, so a failure can be traced to one
  // field.
  const Case cases[] = {{std::nullopt, "<absent>", true},
                        {"", "", true},
                        {"42", "17", true},
                        {"4x2", "1", false},
                        {"1", "lots", false},
                        // Megabytes of digits: refused at once rather than read for hours.
                        {std::string(1'000'000, '7'), "1", false},
                        {"1", std::string(1'000'000, '7'), false}};
  for (const auto& c : cases) {
    CustomSave save;
    save.rune = c.rune;
    save.dailyCount = c.count;
    std::string error;
    EXPECT_EQ(ReadInto(save, &error), c.reads) << error;
    // A refused save has no loaded values to compare.
    if (!c.reads) continue;
    // Absent and empty rune texts are both expected to show as "0".
    const std::string rune = c.rune && !c.rune->empty() ? *c.rune : "0";
    EXPECT_EQ(user().Rune.Value().ToString(), rune);
    ASSERT_EQ(mode().ShopData()->dailyDataList.size(), 1u);
    // The conditional binds looser than ||, so either the marker or an empty text selects "0".
    // Unlike rune, count holds a string in each case and can be dereferenced; "<absent>" stands
    // for a missing text.
    const std::string count = *c.count == "<absent>" || c.count->empty() ? "0" : *c.count;
    EXPECT_EQ(mode().ShopData()->dailyDataList[0]->value.ToString(), count);
  }
}

TEST_F(UserDataReaderTest, UnitsTakeTheirListPosition) {
  CustomSave save;
  // The second numbers are 7, 7, 0 while arrIdx must come out as 0, 1, 2, so the index has to
  // follow the position in the list and not the saved number.
  save.units = {{101, 7}, {102, 7}, {103, 0}};
  ASSERT_TRUE(ReadInto(save));
  ASSERT_EQ(stage().UnitList.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(stage().UnitList[i]->arrIdx, i);
    EXPECT_EQ(stage().UnitList[i]->idx, 101 + i);
  }
}

TEST_F(UserDataReaderTest, RequiredTablesAndLanguage) {
  for (const char* field :
       {"money", "optiondata", "questdata", "upgrade", "flyadsdata", "boostdata", "farmdatas", "eradatas"}) {
    CustomSave save;
    // Just one table is left out at a time. ReadInto still expects the buffer to pass FromBytes,
    // so it is the reader that must notice the gap and give a reason.
    save.omit.insert(field);
    std::string error;
    EXPECT_FALSE(ReadInto(save, &error)) << field;
    EXPECT_FALSE(error.empty());
  }
  // A language name the game does not know refuses the save instead of falling back to a default.
  CustomSave unknown;
  unknown.language = "fr";
  EXPECT_FALSE(ReadInto(unknown));
}

// Round trip through the file: fill the model, save at once, load, then compare. Neighbouring
// fields mostly get different values, so that a field stored in the wrong place shows up. A new
// saved field needs a value here and a check below to be covered.
TEST_F(UserDataReaderTest, ASaveReadsBackTheWholeModel) {
  using engine::BigInteger;
  using engine::DateTime;
  auto& u = user();
  auto& m = mode();
  auto& st = stage();
  u.Cash.Value(321);
  // Negative and beyond the signed 64-bit range, whose largest value is 9223372036854775807, so
  // any narrowing on the way would change it. The money below exceeds even the unsigned range.
  u.Rune.Value(BigInteger::Parse("-12345678901234567890"));
  u.PiggyBankSave.Value(40);
  // The empty middle entry must survive, keeping "pass" in third place.
  u.BuyInappIds = {"ads_free", "", "pass"};
  // Key 3 is already present, so the reader's rule for key 4 adds nothing and the list can be
  // compared as it is.
  u.Tutorial = {"1", "2", "3", "4"};
  u.RecordCount["NormalGemFarmingCnt"] = 2;
  u.RecordCount["PromotionPurchased_p1"] = 1;
  u.CompleteHistory = {HistoryData(3, true), HistoryData(5, false)};
  u.Language = Kestovar::ConfigEnums::Language::ja;
  u.Bgm = false;
  u.SlowGraphic = true;
  m.Money().Value(BigInteger::Parse("98765432109876543210"));
  m.Material().Value(77);
  m.LastLoginTime(DateTime(2024, 3, 4, 8, 30, 0));
  m.dailyResetTime(DateTime(2024, 3, 6, 9, 0, 0));
  auto item = std::make_shared<ItemData>(301, 4);
  item->Create();
  m.ItemData().Add(item);
  m.AchievementProgress().Add(5, BigInteger(1000));
  m.ClearAchievement().insert(50001);
  m.DailyProgress().Add(1001, BigInteger(3));
  m.ClearDaily().insert(1002);
  m.NotifiedPackage().insert(10006);

  auto& quest = *m.QuestData();
  quest.CurQuestOrder = 12;
  // The map holds shared pointers to reactive properties, so a new entry needs its own object and
  // not just a number.
  quest.QuestValues[4] = std::make_shared<engine::rx::ReactiveProperty<BigInteger>>(BigInteger(250));
  auto daily = std::make_shared<DailyQuestValueData>();
  daily->prop.Value(BigInteger(6));
  daily->receive = true;
  quest.DailyQuestValue[7] = daily;
  quest.NoneAccQuestValue.Value(BigInteger(9));

  auto& shop = *m.ShopData();
  shop.AdCount = 3;
  shop.AdCreateTime = DateTime(2024, 3, 5, 10, 0, 0);
  shop.packageDatas.push_back(std::make_shared<PackageData>(10001, 2, DateTime(2024, 3, 1).Ticks(), 1));
  shop.dailyDataList.push_back(std::make_shared<DailyProductData>(
      4, true, BigInteger(500), 30, DateTime(2024, 3, 5, 13, 0, 0).Ticks(), 2, 10));
  // The second group is empty on purpose: it must come back as an empty list and not vanish, which
  // would shift the groups after it.
  shop.ActivePackageIDList = {{10001, 10002}, {}};

  auto& att = *m.AttendanceData();
  att.attCount = 4;
  att.rotationCount = 1;
  att.attRewardDayList = {1, 2, 3};
  att.attRewardWeekList = {1};
  auto& dungeon = *m.DungeonData();
  dungeon.RemainTime.Value(120);
  dungeon.Wave.Value(3);
  dungeon.BossMonsterPoint.Value(8);
  dungeon.AddTimeChance.Value(true);
  m.BoostData()->moneyBoostEndTime = DateTime(2024, 3, 5, 12, 30, 0);
  m.FlyAdsData()->CurIdx = 4;

  auto& subj = *m.Subjugation();
  subj.HeroSlot.Set(0, 10101);
  subj.HeroHp[0] = 250;
  subj.ClearStage.push_back({2, 5});
  subj.UnitList.Add(101);
  subj.UnitList.Add(205);
  // A run under way, with the buff chosen in it (a run's start clears the buffs).
  subj.IsStart.Value(true);
  subj.BuffIdxs = {3};
  subj.ClearedStageList = {201, 202};

  // The three lists differ from one another, so a swap between attack, hp and hpr would be caught.
  HeroData::TierList atk{{1, 0}, {2, 2}, {3, 1}}, hp{{1, 1}, {2, 1}, {3, 0}}, hpr{{1, 2}, {2, 0}, {3, 0}};
  st.HeroState[10101] = std::make_shared<HeroData>(10101, 4, 6, DateTime(2024, 3, 5, 12, 5, 0).Ticks(), 2,
                                                   false, atk, hp, hpr, std::vector<int>{1, 2, 0, 0, 0},
                                                   std::vector<bool>{true, true, false, false, false});
  // The second hero is locked and has empty tier and skill level lists, which must be written and
  // read without trouble.
  st.HeroState[10201] = std::make_shared<HeroData>(
      10201, 1, 0, 0, 0, true, HeroData::TierList{}, HeroData::TierList{}, HeroData::TierList{},
      std::vector<int>{}, std::vector<bool>{true, false, false, false, false});
  st.BarracksState[1] = std::make_shared<BarracksData>(1, true);
  st.BarracksState[2] = std::make_shared<BarracksData>(2, true);
  st.BarracksState[3] = std::make_shared<BarracksData>(3, false);
  st.FarmState = std::make_shared<FarmData>(3, 2, DateTime(2024, 3, 5, 12, 10, 0).Ticks(), 2, true, true,
                                            false, DateTime(2024, 3, 5, 13, 0, 0).Ticks(), 0);
  st.UnitList.Add(std::make_shared<UnitData>(101, 1, 0));
  st.UnitList.Add(std::make_shared<UnitData>(201, 2, 1));
  st.EraState = std::make_shared<EraData>(2, 3, 1, 5, std::vector<int>{1, 2},
                                          std::vector<std::vector<bool>>{{true, true}, {true, false}});
  st.UpgradeData->MeleeLevel = 3;
  st.UpgradeData->researchDict.Add(102, true);
  // Each key repeats the first two constructor arguments of its record. {2, -1} and {2, 1} share
  // the first number, so a key that lost its second part would merge them and the count of 3 would
  // fail.
  st.stageState.Add({1, -1}, std::make_shared<StageClearData>(1, -1, true, 0));
  st.stageState.Add({2, -1}, std::make_shared<StageClearData>(2, -1, true, 3));
  st.stageState.Add({2, 1}, std::make_shared<StageClearData>(2, 1, false, 1));
  st.ChapterClearRewardCompList = {1};
  st.NewHeroNotiList = {10201};
  st.HeroSlot.Set(0, 10101);
  st.activeHeroSlot.Value(2);
  st.lastWatchChapter = 0;
  st.normalFreeGachaTime = DateTime(2024, 3, 5, 14, 0, 0).Ticks();
  st.specialFreeGachaTime = DateTime(2024, 3, 6, 0, 0, 0).Ticks();
  st.rabbitCoolTime = DateTime(2024, 3, 5, 12, 3, 0).Ticks();

  // An immediate save is needed because no frames run before Load; a deferred one would still be
  // waiting.
  u.Save(true);
  // Holding the old record keeps its memory in use, so the new one cannot get the same address and
  // the inequality below proves that Load made a fresh record.
  const auto before = u.mainData;
  u.Load();
  ASSERT_TRUE(u.isSafeData);
  ASSERT_NE(u.mainData, before);
  // m and st were bound before Load replaced mainData. Checks through them could just read back
  // what was assigned above, so the references are taken again.
  auto& lm = mode();
  auto& ls = stage();

  EXPECT_EQ(u.Cash.Value(), 321);
  EXPECT_EQ(u.Rune.Value().ToString(), "-12345678901234567890");
  EXPECT_EQ(u.PiggyBankSave.Value(), 40);
  EXPECT_EQ(u.BuyInappIds, (std::vector<std::string>{"ads_free", "", "pass"}));
  EXPECT_EQ(u.Tutorial, (std::vector<std::string>{"1", "2", "3", "4"}));
  // The size is checked first because operator[] on a standard map inserts a zero for a key that
  // is missing.
  EXPECT_EQ(u.RecordCount.size(), 2u);
  EXPECT_EQ(u.RecordCount["PromotionPurchased_p1"], 1);
  ASSERT_EQ(u.CompleteHistory.size(), 2u);
  EXPECT_EQ(u.CompleteHistory[0].HistoryIdx, 3);
  EXPECT_TRUE(u.CompleteHistory[0].ReceviedReward);
  EXPECT_EQ(u.Language, Kestovar::ConfigEnums::Language::ja);
  EXPECT_FALSE(u.Bgm);
  // Effect was not touched above and lies between two changed flags, so a mix-up with Bgm would
  // show here.
  EXPECT_TRUE(u.Effect);
  EXPECT_TRUE(u.SlowGraphic);
  EXPECT_EQ(lm.Money().Value().ToString(), "98765432109876543210");
  EXPECT_EQ(lm.Material().Value(), 77);
  EXPECT_EQ(lm.LastLoginTime().Ticks(), DateTime(2024, 3, 4, 8, 30, 0).Ticks());
  EXPECT_EQ(lm.dailyResetTime().Ticks(), DateTime(2024, 3, 6, 9, 0, 0).Ticks());
  ASSERT_EQ(lm.ItemData().Count(), 1);
  EXPECT_EQ(lm.ItemData()[0]->ItemID, 301);
  EXPECT_EQ(lm.ItemData()[0]->CountProperty.Value(), 4);
  EXPECT_EQ(lm.AchievementProgress().Count(), 1);
  EXPECT_EQ(lm.ClearAchievement().count(50001), 1u);
  EXPECT_EQ(lm.ClearDaily().count(1002), 1u);
  EXPECT_EQ(lm.NotifiedPackage().count(10006), 1u);

  const auto& lq = *lm.QuestData();
  EXPECT_EQ(lq.CurQuestOrder, 12);
  EXPECT_EQ(lq.QuestValues.at(4)->Value(), BigInteger(250));
  EXPECT_EQ(lq.DailyQuestValue.at(7)->prop.Value(), BigInteger(6));
  EXPECT_TRUE(lq.DailyQuestValue.at(7)->receive);
  EXPECT_EQ(lq.NoneAccQuestValue.Value(), BigInteger(9));

  const auto& lshop = *lm.ShopData();
  EXPECT_EQ(lshop.AdCount, 3);
  EXPECT_EQ(lshop.AdCreateTime.Ticks(), DateTime(2024, 3, 5, 10, 0, 0).Ticks());
  ASSERT_EQ(lshop.packageDatas.size(), 1u);
  EXPECT_EQ(lshop.packageDatas[0]->PackageIdx, 10001);
  EXPECT_EQ(lshop.packageDatas[0]->PackagedRewardGroup, 2);
  EXPECT_EQ(lshop.packageDatas[0]->BuyCount, 1);
  ASSERT_EQ(lshop.dailyDataList.size(), 1u);
  EXPECT_EQ(lshop.dailyDataList[0]->value, BigInteger(500));
  EXPECT_EQ(lshop.dailyDataList[0]->discount, 10);
  EXPECT_EQ(lshop.dailyDataList[0]->adsCount, 2);
  ASSERT_EQ(lshop.ActivePackageIDList.size(), 2u);
  EXPECT_EQ(lshop.ActivePackageIDList[0], (std::deque<int>{10001, 10002}));
  EXPECT_TRUE(lshop.ActivePackageIDList[1].empty());

  const auto& latt = *lm.AttendanceData();
  EXPECT_EQ(latt.attCount, 4);
  EXPECT_EQ(latt.rotationCount, 1);
  EXPECT_EQ(latt.attRewardDayList, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(lm.DungeonData()->Wave.Value(), 3);
  EXPECT_EQ(lm.DungeonData()->RemainTime.Value(), 120);
  EXPECT_TRUE(lm.DungeonData()->AddTimeChance.Value());
  EXPECT_EQ(lm.BoostData()->moneyBoostEndTime.Ticks(), DateTime(2024, 3, 5, 12, 30, 0).Ticks());
  EXPECT_EQ(lm.FlyAdsData()->CurIdx, 4);

  const auto& lsubj = *lm.Subjugation();
  EXPECT_EQ(lsubj.HeroSlot[0], 10101);
  EXPECT_EQ(lsubj.HeroSlot.Count(), 5);
  // Just the first slot was given hit points; the other four must load as -1.
  EXPECT_EQ(lsubj.HeroHp, (std::vector<int>{250, -1, -1, -1, -1}));
  ASSERT_EQ(lsubj.ClearStage.size(), 1u);
  EXPECT_EQ(lsubj.ClearStage[0].stageIdx, 5);
  EXPECT_EQ(std::vector<int>(lsubj.UnitList.begin(), lsubj.UnitList.end()), (std::vector<int>{101, 205}));
  EXPECT_EQ(lsubj.BuffIdxs, (std::vector<int>{3}));
  EXPECT_EQ(lsubj.ClearedStageList, (std::vector<int>{201, 202}));
  EXPECT_TRUE(lsubj.IsStart.Value());

  ASSERT_EQ(ls.HeroState.size(), 2u);
  const auto& hero = *ls.HeroState.at(10101);
  EXPECT_EQ(hero.Level, 4);
  EXPECT_EQ(hero.CardCount, 6);
  EXPECT_FALSE(hero.IsLock);
  EXPECT_EQ(hero.UpgradeCount, 2);
  EXPECT_EQ(hero.recoveryTime.Ticks(), DateTime(2024, 3, 5, 12, 5, 0).Ticks());
  EXPECT_EQ(hero.upAtkTierList, atk);
  EXPECT_EQ(hero.upHpTierList, hp);
  EXPECT_EQ(hero.upHprTierList, hpr);
  EXPECT_EQ(std::vector<int>(hero.SkillLevelList.begin(), hero.SkillLevelList.end()),
            (std::vector<int>{1, 2, 0, 0, 0}));
  EXPECT_EQ(hero.SkillUnlockList, (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(ls.HeroState.at(10201)->Level, 1);
  EXPECT_TRUE(ls.HeroState.at(10201)->IsLock);
  ASSERT_EQ(ls.BarracksState.size(), 3u);
  EXPECT_TRUE(ls.BarracksState.at(2)->IsOpend);
  EXPECT_FALSE(ls.BarracksState.at(3)->IsOpend);
  const auto& farm = *ls.FarmState;
  EXPECT_EQ(farm.NextOrder, 3);
  EXPECT_EQ(farm.Level, 2);
  EXPECT_EQ(farm.treasureEndTime, DateTime(2024, 3, 5, 12, 10, 0).Ticks());
  EXPECT_TRUE(farm.TreasureOpenProperty.Value());
  EXPECT_TRUE(farm.TreasureHuntProperty.Value());
  EXPECT_EQ(farm.nextNormalGemTime.Ticks(), DateTime(2024, 3, 5, 13, 0, 0).Ticks());
  ASSERT_EQ(ls.UnitList.Count(), 2);
  EXPECT_EQ(ls.UnitList[1]->idx, 201);
  EXPECT_EQ(ls.UnitList[1]->spawnBarrackIdx, 2);
  const auto& era = *ls.EraState;
  EXPECT_EQ(era.CurrentEra, 2);
  EXPECT_EQ(era.PassLevel, 3);
  EXPECT_EQ(era.EraItem, 5);
  // Eras and reward lists pair up by position, so era 2 owns the second list.
  EXPECT_EQ(*era.LevelRewardInfo.at(2), (std::vector<bool>{true, false}));
  EXPECT_EQ(ls.UpgradeData->MeleeLevel, 3);
  EXPECT_TRUE(ls.UpgradeData->researchDict.ContainsKey(102));
  ASSERT_EQ(ls.stageState.Count(), 3);
  // TryGetValue fills this pointer when the key is found, so the lookup is asserted before the
  // record is read.
  std::shared_ptr<StageClearData> hidden;
  ASSERT_TRUE(ls.stageState.TryGetValue({2, 1}, hidden));
  EXPECT_FALSE(hidden->clear.Value());
  EXPECT_EQ(hidden->tryCount, 1);
  EXPECT_EQ(ls.ChapterClearRewardCompList, (std::vector<int>{1}));
  EXPECT_EQ(ls.NewHeroNotiList, (std::vector<int>{10201}));
  EXPECT_EQ(ls.HeroSlot[0], 10101);
  EXPECT_EQ(ls.activeHeroSlot.Value(), 2);
  EXPECT_EQ(ls.lastWatchChapter, 0);
  EXPECT_EQ(ls.normalFreeGachaTime, DateTime(2024, 3, 5, 14, 0, 0).Ticks());
  EXPECT_EQ(ls.rabbitCoolTime, DateTime(2024, 3, 5, 12, 3, 0).Ticks());
}

}  // namespace
