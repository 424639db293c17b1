// Numbers of a save that lie outside what the content allows: each kind of saved field, damaged in
// the file itself, loads without a hang, a crash or a sanitizer report, comes back as the bound the
// content gives with one warning naming the field, and costs the player nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/player/AttendanceData.h"
#include "data/player/DailyProductData.h"
#include "data/player/DungeonData.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/HeroData.h"
#include "data/player/ItemData.h"
#include "data/player/PackageData.h"
#include "data/player/QuestData.h"
#include "data/player/SavedNumbers.h"
#include "data/player/ShopData.h"
#include "data/player/StageClearData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UnitData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataMain.h"
#include "data/player/UserDataReader.h"
#include "data/player/UserDataWriter.h"
#include "data/player/UserData_generated.h"
#include "data/tables/BarracksUpgrade.h"
#include "data/tables/BattleChapter.h"
#include "data/tables/BattleStage.h"
#include "data/tables/DailyAttendance.h"
#include "data/tables/Era.h"
#include "data/tables/Farm.h"
#include "data/tables/FarmUpgrade.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkillUpgrade.h"
#include "data/tables/HeroUpgrade.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestPass.h"
#include "data/tables/TableLoader.h"
#include "engine/system/DateTime.h"
#include "tests/data/player/RecordFixture.h"

namespace {

namespace fb = Kestovar::Data;
using Kestovar::SavedNumbers;

constexpr int kMin = std::numeric_limits<int32_t>::min();
constexpr int kMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kMaxTicks = engine::DateTime::MaxTicks;
// The rows below spell this number out in the warning texts they look for, as in "hero 10101
// level", so a change here has to be made there too.
constexpr int kHero = 10101;

// A scalar of a table inside a finished buffer, overwritten in place. The writer leaves a value
// equal to its default out of the file, so the played model below holds none of them.
template <class T, class V>
bool Overwrite(const T* table, flatbuffers::voffset_t slot, V value) {
  // The generated tables derive privately from flatbuffers::Table; an old-style cast reaches it.
  auto* raw = (flatbuffers::Table*)(const_cast<T*>(table));
  // SetField also returns true for an absent field when the new value equals the default, so
  // without CheckField a 0 meant for a field that is not stored would count as written. V sets how
  // many bytes are written and must match the stored field: int for the 32-bit numbers, int64_t
  // for the moments.
  return raw && raw->CheckField(slot) && raw->SetField<V>(slot, value, V{});
}

// Gives null for an absent or an empty list. Overwrite takes that null and returns false, so a
// missing record ends as the failure LoadDamaged reports.
template <class T>
const T* First(const flatbuffers::Vector<flatbuffers::Offset<T>>* list) {
  return list && list->size() > 0 ? list->Get(0) : nullptr;
}

// Each test starts from the same played player. The number and moment tests change bytes in a copy
// of the finished save, while the list test changes the records and writes them anew. Both then
// read into fresh records, so what is checked comes from the load and not from Play.
class SavedNumbersTest : public RecordFixture {
 public:
  // The rows of the tables below read the loaded records through these.
  using RecordFixture::mode;
  using RecordFixture::stage;

 protected:
  // The order matters: the shipped tables become the shared instance before Play builds records on
  // them, and the save is built once Play has filled them in.
  SavedNumbersTest() {
    shipped = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
    shipped->Load();
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(shipped);
    Play();
    good = Kestovar::UserDataWriter::Build(user());
    // Messages logged during setup would otherwise be counted as warnings of the first load.
    log.Clear();
  }

  // Reads the end of a range from the shipped tables, so the expected bounds move with the content
  // and no test holds a copy of them.
  template <class T, class Column>
  int Last(Column column) {
    return SavedNumbers::LastOf<T>(column).value();
  }

  // A player some way in, with every bounded field away from its schema default.
  void Play() {
    UserDataMain& main = *user().mainData;
    // ExpectTheRestKept looks for this amount, the cash below, one hero, one item and the stage
    // record {3, -1}, so those values have to change together.
    main.Money().Value(engine::BigInteger(987654321));
    user().Cash.Value(4321);
    StageData& st = stage();
    st.HeroState[kHero] = std::make_shared<HeroData>(
        kHero, 3, 7, TimeSystem::GetCurTime().AddSeconds(60).Ticks(), 2, false,
        HeroData::TierList{{1, 1}, {2, 2}}, HeroData::TierList{{1, 0}, {2, 1}},
        HeroData::TierList{{1, 2}, {2, 0}}, std::vector<int>{2, 1}, std::vector<bool>{true, true});
    auto item = std::make_shared<ItemData>(1, 12);
    item->Create();
    main.ItemData().Add(item);
    ShopData& shop = *main.ShopData();
    shop.packageDatas.push_back(std::make_shared<PackageData>(10001, 1, Ticks(2024, 3, 1), 2));
    shop.dailyDataList.push_back(
        std::make_shared<DailyProductData>(101, false, engine::BigInteger(10), 50, Ticks(2024, 3, 5), 1, 20));
    shop.AdCount = 3;
    // The key {3, -1} is the one the "tries of stage 3" row looks up. Its record is the single one
    // written, so First finds it in the file.
    st.stageState.Add({3, -1}, std::make_shared<StageClearData>(3, -1, true, 4));
    st.FarmState = std::make_shared<FarmData>(3, 5, Ticks(2024, 3, 5), 2, false, true, false,
                                              Ticks(2024, 3, 4), Ticks(2024, 3, 3));
    // Pass levels 1 and 2 get reward flags here. The list test counts these two and reads the
    // second flag of level 2.
    st.EraState = std::make_shared<EraData>(2, 3, 1, 5, std::vector<int>{1, 2},
                                            std::vector<std::vector<bool>>{{true, false}, {true, true}});
    st.UpgradeData->MeleeLevel = 4;
    st.UpgradeData->RangedLevel = 3;
    st.UpgradeData->TankerLevel = 2;
    main.QuestData()->CurQuestOrder = 5;
    // This and the moments below avoid 0 and -1, so they are stored in the file and differ from
    // "not set".
    st.activeHeroSlot.Value(2);
    st.lastWatchChapter = 2;
    st.normalFreeGachaTime = Ticks(2024, 3, 6);
    st.specialFreeGachaTime = Ticks(2024, 3, 7);
    st.rabbitCoolTime = Ticks(2024, 3, 5);
    // The hero takes slot 0, which is what makes the same hero in slot 2 a duplicate in the list
    // test.
    st.HeroSlot.Set(0, kHero);
    st.ChapterClearReward(1);
    st.NewHeroNotiList = {kHero};
    main.AttendanceData()->attCount = 3;
    main.AttendanceData()->rotationCount = 1;
    main.DungeonData()->RemainTime.Value(500);
    main.DungeonData()->Wave.Value(4);
    // Makes the record count that the sums test later overwrites in the file and adds to.
    user().AddRecordCount(1, 3);
  }
  // Noon of the given day, as the ticks the records and the file hold.
  static int64_t Ticks(int y, int m, int d) { return engine::DateTime(y, m, d, 12, 0, 0).Ticks(); }

  // The good save with one change made in its bytes, read into fresh records as a load does.
  bool LoadDamaged(const std::function<bool(fb::UserData&)>& damage, std::string* error = nullptr) {
    // Works on a copy, so damage from one load never reaches the next.
    std::vector<uint8_t> bytes = good;
    // A false from the damage means nothing was changed. Without this check the load would succeed
    // on a good save and the test would prove nothing about the field.
    if (!damage(*flatbuffers::GetMutableRoot<fb::UserData>(bytes.data()))) {
      ADD_FAILURE() << "the field to damage is not in the save";
      return false;
    }
    auto buffer = Kestovar::UserDataBuffer::FromBytes(std::move(bytes));
    if (!buffer) return false;
    // The records are replaced before reading, so a value left over from Play or an earlier load
    // cannot pass for a loaded one. CurMode holds its own pointer and has to follow, or it would
    // still show the old records.
    user().mainData = std::make_shared<UserDataMain>();
    user().CurMode = user().mainData;
    return Kestovar::UserDataReader::Read(user(), buffer->Root(), error);
  }

  // What the player keeps whatever one field holds.
  void ExpectTheRestKept() {
    EXPECT_EQ(mode().Money().Value(), engine::BigInteger(987654321));
    EXPECT_EQ(user().Cash.Value(), 4321);
    // A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(stage().GetHero(kHero));
    EXPECT_EQ(stage().HeroState.size(), 1u);
    EXPECT_EQ(mode().ItemData().Count(), 1);
    EXPECT_TRUE(stage().IsClearStage(3, -1));
  }

  // The paths that loop over, index with or add to the loaded numbers.
  void UseTheRecords() {
    // The results are dropped: what counts is that the calls return and that a sanitizer has
    // nothing to report. Several of them change the records, so callers run this after their
    // checks on the loaded values.
    StageData& st = stage();
    st.EraState->HasGetablePassReward();
    st.EraState->QuestClear(1);
    st.EraState->IncreaseEra();
    st.FarmState->IncreaseOrder();
    st.FarmState->IncreaseLevel();
    st.UpgradeData->IncreaseLevel(1, 1);
    st.UpgradeData->GetTableData(2);
    auto hero = st.GetHero(kHero);
    hero->CanUpgrade();
    hero->GetLeftUpCount();
    hero->GetRequiredCardCount();
    hero->CheckRecovery();
    // With a card count loaded as kMax, this adds to a number that is already at the end of the
    // int range.
    hero->IncreaseCard(1);
    st.AddHeroSlot();
    st.HasEmptySlot();
    // The order may be one past the last quest, so this also asks for a quest that has no row.
    mode().QuestData()->GetProperty(mode().QuestData()->CurQuestOrder);
    mode().AttendanceData()->AddAttendDay();
    mode().AttendanceData()->CheckAttCount();
    mode().DungeonData()->AddRemainTime();
    // The range of purchases ends at kMax - 1, so counting one more still fits in an int.
    for (const auto& package : mode().ShopData()->packageDatas) package->BuyPackage();
  }

  std::shared_ptr<Kestovar::Tables> shipped;
  // The finished save of the played player. It is set once in the constructor, and LoadDamaged
  // copies it.
  std::vector<uint8_t> good;
};

// One row per saved field: where it lies in the file, the bound the content gives and how the loaded
// records show it.
struct Field {
  // It is matched as part of the logged text, so it must be distinct enough not to occur in the
  // warning of another field.
  const char* name;  // the words of its warning
  // Both ends are allowed values: a number equal to low or high loads unchanged and without a
  // warning.
  int low;
  int high;
  // Writes the number into the file's bytes and returns false if the field is not stored there.
  std::function<bool(fb::UserData&, int)> damage;
  std::function<int(SavedNumbersTest&)> loaded;
};

// The bounds are read from the tables first, then each row is loaded once per trial value,
// starting from the good save each time.
TEST_F(SavedNumbersTest, EachNumberOutsideTheContentLoadsAsItsBoundWithOneWarning) {
  const int lastHeroLevel = Last<Kestovar::HeroUpgrade>([](const auto& r) { return r.level(); });
  const int lastSkillLevel = Last<Kestovar::HeroSkillUpgrade>([](const auto& r) { return r.level(); });
  const int upgradeCap = Kestovar::PlayerContext::Define("upgrade_default_value");
  const int lastEra = Last<Kestovar::Era>([](const auto& r) { return r.idx(); });
  const int lastPass = Last<Kestovar::QuestPass>([](const auto& r) { return r.level(); });
  const int lastFarmer = Last<Kestovar::Farm>([](const auto& r) { return r.order(); });
  const int lastFarmLevel = Last<Kestovar::FarmUpgrade>([](const auto& r) { return r.level(); });
  const int lastUpgrade = Last<Kestovar::BarracksUpgrade>([](const auto& r) { return r.level(); });
  const int lastQuest = Last<Kestovar::Quest>([](const auto& r) { return r.quest_order(); });
  const int lastChapter = Last<Kestovar::BattleChapter>([](const auto& r) { return r.idx(); });
  const int adViews = Kestovar::PlayerContext::Define("shop_daily_goods_ad_views");
  // These are functions and not kept pointers, because each load copies the bytes and replaces the
  // records, so the places they find differ from load to load.
  auto hero = [](fb::UserData& d) { return First(d.herodatas()); };
  auto era = [](fb::UserData& d) { return d.eradatas(); };
  auto farm = [](fb::UserData& d) { return d.farmdatas(); };
  auto upgrade = [](fb::UserData& d) { return d.upgrade(); };
  auto product = [](fb::UserData& d) { return First(d.dailyproductlist()); };
  auto heroOf = [](SavedNumbersTest& t) { return t.stage().GetHero(kHero); };
  auto eraOf = [](SavedNumbersTest& t) { return t.stage().EraState; };
  auto farmOf = [](SavedNumbersTest& t) { return t.stage().FarmState; };
  auto productOf = [](SavedNumbersTest& t) { return t.mode().ShopData()->dailyDataList.at(0); };

  // The two orders may go one past their last row, which stands for having none left. For example,
  // a main quest order of lastQuest + 1 loads as it is, while lastQuest + 2 comes back as
  // lastQuest + 1 with a warning.
  const Field fields[] = {
      {"hero 10101 level", 1, lastHeroLevel,
       [&](fb::UserData& d, int v) { return Overwrite(hero(d), fb::HeroData::VT_LEVEL, v); },
       [&](SavedNumbersTest& t) { return heroOf(t)->Level; }},
      {"hero 10101 skill level 0", 0, lastSkillLevel,
       [&](fb::UserData& d, int v) {
         // Skill levels are a vector and not a scalar field, so Overwrite does not fit. Elements
         // are stored even when they are 0, so it is enough to check that the vector is there and
         // has a first element.
         auto* levels = hero(d)->skilllevel();
         if (!levels || levels->size() == 0) return false;
         const_cast<flatbuffers::Vector<int32_t>*>(levels)->Mutate(0, v);
         return true;
       },
       [&](SavedNumbersTest& t) { return heroOf(t)->GetSkillLevel(0); }},
      {"hero 10101 card count", 0, kMax,
       [&](fb::UserData& d, int v) { return Overwrite(hero(d), fb::HeroData::VT_CARDCOUNT, v); },
       [&](SavedNumbersTest& t) { return heroOf(t)->CardCount; }},
      {"hero 10101 upgrade count", 0, upgradeCap,
       [&](fb::UserData& d, int v) { return Overwrite(hero(d), fb::HeroData::VT_UPCOUNT, v); },
       [&](SavedNumbersTest& t) { return heroOf(t)->UpgradeCount; }},
      {"EraData: era", 1, lastEra,
       [&](fb::UserData& d, int v) { return Overwrite(era(d), fb::EraData::VT_CURRENTERA, v); },
       [&](SavedNumbersTest& t) { return eraOf(t)->CurrentEra; }},
      {"EraData: pass level", 0, lastPass,
       [&](fb::UserData& d, int v) { return Overwrite(era(d), fb::EraData::VT_ERALEVEL, v); },
       [&](SavedNumbersTest& t) { return eraOf(t)->PassLevel; }},
      {"EraData: quest clear count", 0, kMax,
       [&](fb::UserData& d, int v) { return Overwrite(era(d), fb::EraData::VT_QUESTCLEARCOUNT, v); },
       [&](SavedNumbersTest& t) { return eraOf(t)->QuestClearCount; }},
      {"EraData: torches", 0, kMax,
       [&](fb::UserData& d, int v) { return Overwrite(era(d), fb::EraData::VT_ERAITEMINVEN, v); },
       [&](SavedNumbersTest& t) { return eraOf(t)->EraItem; }},
      {"FarmData: next farmer order", 1, lastFarmer + 1,
       [&](fb::UserData& d, int v) { return Overwrite(farm(d), fb::FarmData::VT_ORDER, v); },
       [&](SavedNumbersTest& t) { return farmOf(t)->NextOrder; }},
      {"FarmData: level", 1, lastFarmLevel,
       [&](fb::UserData& d, int v) { return Overwrite(farm(d), fb::FarmData::VT_LEVEL, v); },
       [&](SavedNumbersTest& t) { return farmOf(t)->Level; }},
      {"UpgradeData: melee level", 1, lastUpgrade,
       [&](fb::UserData& d, int v) { return Overwrite(upgrade(d), fb::UpgradeData::VT_MELEE, v); },
       [](SavedNumbersTest& t) { return t.stage().UpgradeData->MeleeLevel; }},
      {"UpgradeData: ranged level", 1, lastUpgrade,
       [&](fb::UserData& d, int v) { return Overwrite(upgrade(d), fb::UpgradeData::VT_RANGED, v); },
       [](SavedNumbersTest& t) { return t.stage().UpgradeData->RangedLevel; }},
      {"UpgradeData: tanker level", 1, lastUpgrade,
       [&](fb::UserData& d, int v) { return Overwrite(upgrade(d), fb::UpgradeData::VT_TANKER, v); },
       [](SavedNumbersTest& t) { return t.stage().UpgradeData->TankerLevel; }},
      {"QuestData: main quest order", 1, lastQuest + 1,
       [](fb::UserData& d, int v) { return Overwrite(d.questdata(), fb::QuestData::VT_CURQUESTORDER, v); },
       [](SavedNumbersTest& t) { return t.mode().QuestData()->CurQuestOrder; }},
      {"StageData: open hero slots", 0, 5,
       [](fb::UserData& d, int v) { return Overwrite(&d, fb::UserData::VT_ACTIVEHEROSLOT, v); },
       [](SavedNumbersTest& t) { return t.stage().activeHeroSlot.Value(); }},
      {"StageData: last watched chapter", 0, lastChapter,
       [](fb::UserData& d, int v) { return Overwrite(&d, fb::UserData::VT_LASTWATCHCHAPTER, v); },
       [](SavedNumbersTest& t) { return t.stage().lastWatchChapter; }},
      {"StageData: tries of stage 3", 0, kMax,
       [](fb::UserData& d, int v) {
         return Overwrite(First(d.clearstage()), fb::ClearStageData::VT_TRYCOUNT, v);
       },
       [](SavedNumbersTest& t) {
         // The pointer stays null when the stage was not loaded. The -999 then lies outside the
         // row's range of 0 to kMax, so a lost record fails the comparison and is not taken for a
         // number of tries.
         std::shared_ptr<StageClearData> record;
         t.stage().stageState.TryGetValue({3, -1}, record);
         return record ? record->tryCount : -999;
       }},
      {"ItemData: count of item 1", 0, kMax,
       [](fb::UserData& d, int v) { return Overwrite(First(d.itemdatas()), fb::ItemData::VT_COUNT, v); },
       [](SavedNumbersTest& t) { return t.mode().ItemData()[0]->Count; }},
      {"PackageData: purchases of package 10001", 0, kMax - 1,
       [](fb::UserData& d, int v) {
         return Overwrite(First(d.packagedatas()), fb::PackageData::VT_BUYCOUNT, v);
       },
       [](SavedNumbersTest& t) { return t.mode().ShopData()->packageDatas.at(0)->BuyCount; }},
      {"DailyProductData: product 101 price", 0, kMax,
       [&](fb::UserData& d, int v) { return Overwrite(product(d), fb::DailyProductData::VT_PRICE, v); },
       [&](SavedNumbersTest& t) { return productOf(t)->price; }},
      {"DailyProductData: product 101 advertisement views", 0, adViews,
       [&](fb::UserData& d, int v) { return Overwrite(product(d), fb::DailyProductData::VT_ADSCOUNT, v); },
       [&](SavedNumbersTest& t) { return productOf(t)->adsCount; }},
      {"DailyProductData: product 101 discount", 0, 100,
       [&](fb::UserData& d, int v) { return Overwrite(product(d), fb::DailyProductData::VT_DISCOUNT, v); },
       [&](SavedNumbersTest& t) { return productOf(t)->discount; }},
  };

  for (const Field& f : fields) {
    // Negative, zero, the ends, one past them and the integer limits.
    std::set<int> values{0, f.low, f.high, kMin, kMax, -1};
    // The two guards keep low - 1 and high + 1 from overflowing. A row whose high is kMax has no
    // larger int to try.
    if (f.low > kMin) values.insert(f.low - 1);
    if (f.high < kMax) values.insert(f.high + 1);
    for (int v : values) {
      SCOPED_TRACE(std::string(f.name) + " saved as " + std::to_string(v));
      // Cleared for each value, so the count below belongs to this load alone.
      log.Clear();
      std::string error;
      ASSERT_TRUE(LoadDamaged([&](fb::UserData& d) { return f.damage(d, v); }, &error)) << error;
      // A discount saved as 101 is expected as 100 with one warning, one saved as kMin as 0 with
      // one warning, and one saved as 100 as itself with none.
      const int bound = std::clamp(v, f.low, f.high);
      EXPECT_EQ(f.loaded(*this), bound);
      // The zero matters as much as the one: a value inside the range must load without a word.
      EXPECT_EQ(log.CountContaining(f.name), bound != v ? 1 : 0) << log.All();
      ExpectTheRestKept();
      UseTheRecords();
    }
  }
}

// Works like Field, but for 64-bit ticks. The rows carry no low and high because they share one
// range, 0 to kMaxTicks.
struct Moment {
  const char* name;
  int64_t none;  // the field's "not set" value (-1), which is no damage
  std::function<bool(fb::UserData&, int64_t)> damage;
  std::function<int64_t(SavedNumbersTest&)> loaded;
};

TEST_F(SavedNumbersTest, MomentsOutsideWhatADateHoldsLoadAsTheNearestEnd) {
  constexpr int64_t kNoNone = 0;  // no "not set" value: every moment is a date
  // Some records keep the moment as plain ticks and others as a DateTime, so the readers return
  // ticks in both cases and one comparison serves them.
  const Moment moments[] = {
      {"hero 10101 recovery time", kNoNone,
       [](fb::UserData& d, int64_t v) {
         return Overwrite(First(d.herodatas()), fb::HeroData::VT_RECOVERYTIME, v);
       },
       [](SavedNumbersTest& t) { return t.stage().GetHero(kHero)->recoveryTime.Ticks(); }},
      {"FarmData: treasure hunt end", -1,
       [](fb::UserData& d, int64_t v) {
         return Overwrite(d.farmdatas(), fb::FarmData::VT_TREASUREENDTIME, v);
       },
       [](SavedNumbersTest& t) { return t.stage().FarmState->treasureEndTime; }},
      {"FarmData: next gem time", kNoNone,
       [](fb::UserData& d, int64_t v) {
         return Overwrite(d.farmdatas(), fb::FarmData::VT_NEXTNORMALGEMTIME, v);
       },
       [](SavedNumbersTest& t) { return t.stage().FarmState->nextNormalGemTime.Ticks(); }},
      {"FarmData: next advertisement gem time", kNoNone,
       [](fb::UserData& d, int64_t v) {
         return Overwrite(d.farmdatas(), fb::FarmData::VT_NEXTADSGEMTIME, v);
       },
       [](SavedNumbersTest& t) { return t.stage().FarmState->nextAdsGemTime.Ticks(); }},
      {"StageData: normal free draw time", -1,
       [](fb::UserData& d, int64_t v) { return Overwrite(&d, fb::UserData::VT_NORMALFREEGACHATIME, v); },
       [](SavedNumbersTest& t) { return t.stage().normalFreeGachaTime; }},
      {"StageData: special free draw time", -1,
       [](fb::UserData& d, int64_t v) { return Overwrite(&d, fb::UserData::VT_SPECIALFREEGACHATIME, v); },
       [](SavedNumbersTest& t) { return t.stage().specialFreeGachaTime; }},
      {"StageData: rabbit cooldown", -1,
       [](fb::UserData& d, int64_t v) { return Overwrite(&d, fb::UserData::VT_RABBITCOOLTIME, v); },
       [](SavedNumbersTest& t) { return t.stage().rabbitCoolTime; }},
      {"PackageData: start time of package 10001", kNoNone,
       [](fb::UserData& d, int64_t v) {
         return Overwrite(First(d.packagedatas()), fb::PackageData::VT_STARTTIME, v);
       },
       [](SavedNumbersTest& t) { return t.mode().ShopData()->packageDatas.at(0)->StartTime.Ticks(); }},
      {"DailyProductData: next advertisement of product 101", kNoNone,
       [](fb::UserData& d, int64_t v) {
         return Overwrite(First(d.dailyproductlist()), fb::DailyProductData::VT_NEXTADSTIME, v);
       },
       [](SavedNumbersTest& t) { return t.mode().ShopData()->dailyDataList.at(0)->nextAdsTime.Ticks(); }},
  };
  constexpr int64_t kLow = std::numeric_limits<int64_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int64_t>::max();
  for (const Moment& m : moments) {
    // The first negative is -2 because -1 means "not set" in several of these fields and is no
    // damage there. The first two values are expected as 0, the next two as kMaxTicks, and
    // kMaxTicks itself shows that the last valid moment passes unchanged.
    for (int64_t v : {int64_t{-2}, kLow, kMaxTicks + 1, kHigh, kMaxTicks}) {
      SCOPED_TRACE(std::string(m.name) + " saved as " + std::to_string(v));
      log.Clear();
      std::string error;
      ASSERT_TRUE(LoadDamaged([&](fb::UserData& d) { return m.damage(d, v); }, &error)) << error;
      // The type is spelled out because the plain 0 is an int, and clamp could not deduce one type
      // from mixed arguments.
      const int64_t bound = std::clamp<int64_t>(v, 0, kMaxTicks);
      EXPECT_EQ(m.loaded(*this), bound);
      EXPECT_EQ(log.CountContaining(m.name), bound != v ? 1 : 0) << log.All();
      ExpectTheRestKept();
      UseTheRecords();
    }
  }
}

// Here the numbers are set to the largest int and then added to, which would overflow if the sum
// were taken as a plain int.
TEST_F(SavedNumbersTest, SumsOnSavedNumbersStopAtTheEndOfTheRange) {
  const int lastDay = Last<Kestovar::DailyAttendance>([](const auto& r) { return r.day(); });
  std::string error;
  ASSERT_TRUE(LoadDamaged(
      [](fb::UserData& d) {
        // The chain stops at the first field that is not stored, and LoadDamaged reports it. Five
        // numbers are damaged in one load, since each is checked on its own below.
        return Overwrite(d.eradatas(), fb::EraData::VT_QUESTCLEARCOUNT, kMax) &&
               Overwrite(d.dungeondata(), fb::DungeonData::VT_REMAINTIME, kMax) &&
               Overwrite(d.attdata(), fb::AttendanceData::VT_ATTCOUNT, kMax) &&
               Overwrite(d.attdata(), fb::AttendanceData::VT_ROTATIONCOUNT, kMax) &&
               Overwrite(First(d.recordcount()), fb::RecordCount::VT_COUNT, kMax);
      },
      &error))
      << error;
  // The last pass level has no next one to spend the count on.
  stage().EraState->PassLevelProperty.Value(
      Last<Kestovar::QuestPass>([](const auto& r) { return r.level(); }));
  // kMax plus one has no int value, so the count is expected to stay at kMax and not wrap to a
  // negative number.
  stage().EraState->QuestClear(1);
  EXPECT_EQ(stage().EraState->QuestClearCount, kMax);
  mode().DungeonData()->AddRemainTime();
  EXPECT_EQ(mode().DungeonData()->RemainTime.Value(), kMax);
  AttendanceData& attendance = *mode().AttendanceData();
  attendance.AddAttendDay();  // a day past the cycle starts a new one
  EXPECT_EQ(attendance.attCount, 1);
  EXPECT_LE(attendance.attCount, lastDay);
  // The new cycle would raise the number of cycles past kMax, so it is expected to stop there
  // while the day count starts again at 1.
  EXPECT_EQ(attendance.rotationCount, kMax);
  // The log is not cleared after the load, so this one warning is counted over the load and the
  // sum together.
  EXPECT_EQ(log.CountContaining("AttendanceData: cycles"), 1) << log.All();
  // Record 1 is the one Play made with a count of 3; the damage set it to kMax, and the added 1
  // must leave it there.
  user().AddRecordCount(1, 1);
  EXPECT_EQ(user().GetRecordCount(1), kMax);
}

// Extra entries do not fit into a finished buffer in place, so these cases damage the records and
// let the writer put the entries into the file.
struct ListCase {
  const char* name;  // the words of each warning
  // The exact number of warnings holding the name. It need not equal the number of dropped
  // entries, as a list that is too long is reported once.
  int warnings;
  std::function<void(SavedNumbersTest&)> damage;  // on the played model, before it is written
  std::function<void(SavedNumbersTest&)> expect;  // on the loaded records
};

TEST_F(SavedNumbersTest, EntriesTheContentDoesNotHaveAreLeftOutAndTheRestLoads) {
  using T = SavedNumbersTest;
  const int eraUnits = Last<Kestovar::Era>([](const auto& r) { return r.unit_max(); });
  const ListCase cases[] = {
      {"StageData: hero of slot", 2,
       [](T& t) {
         t.stage().HeroSlot.Set(1, 99999);  // no such hero
         t.stage().HeroSlot.Set(2, kHero);  // already in slot 0
       },
       [](T& t) {
         // Slot 0 keeps the hero because it comes first; the unknown hero and the repeat each
         // leave an empty slot, shown as -1.
         EXPECT_EQ(t.stage().GetSlot(0), kHero);
         EXPECT_EQ(t.stage().GetSlot(1), -1);
         EXPECT_EQ(t.stage().GetSlot(2), -1);
       }},
      {"StageData: stage record", 2,
       [](T& t) {
         t.stage().stageState.Add({kMax, -1}, std::make_shared<StageClearData>(kMax, -1, true, 1));
         t.stage().stageState.Add({-5, 7}, std::make_shared<StageClearData>(-5, 7, true, 1));
       },
       [](T& t) {
         EXPECT_EQ(t.stage().stageState.Count(), 1);
         EXPECT_EQ(t.stage().GetLastPlayMainStage()->stageNum, 3);
       }},
      {"StageData: chapter reward taken of chapter", 3,
       [](T& t) {
         // Pushed straight into the list beside the 1 that Play put there, so the file holds four
         // chapters, of which three are dropped with a warning each.
         for (int c : {0, kMax, kMin}) t.stage().ChapterClearRewardCompList.push_back(c);
       },
       [](T& t) { EXPECT_EQ(t.stage().ChapterClearRewardCompList, std::vector<int>{1}); }},
      {"StageData: army size", 1,
       [&](T& t) {
         // The limit is eraUnits plus one for each hero slot, so the 100 extra units must
         // outnumber the slots or nothing would be cut.
         for (int i = 0; i < eraUnits + 100; ++i)
           t.stage().UnitList.Add(std::make_shared<UnitData>(1101, 1, i));
       },
       [&](T& t) { EXPECT_EQ(t.stage().UnitList.Count(), eraUnits + t.stage().HeroSlot.Count()); }},
      {"StageData: new-hero mark", 2,
       [](T& t) {
         // Three of the four entries go, the repeated hero among them, but two warnings are
         // expected.
         t.stage().NewHeroNotiList = {kMin, kHero, kHero, 99999};
       },
       [](T& t) { EXPECT_EQ(t.stage().NewHeroNotiList, std::vector<int>{kHero}); }},
      {"EraData: reward flags of pass level", 2,
       [](T& t) {
         // Levels 0 and kMax join the levels 1 and 2 from Play. Two entries must remain, and the
         // flags of level 2 must still be its own.
         t.stage().EraState->LevelRewardInfo[0] = std::make_shared<std::vector<bool>>(2, true);
         t.stage().EraState->LevelRewardInfo[kMax] = std::make_shared<std::vector<bool>>(2, true);
       },
       [](T& t) {
         EXPECT_EQ(t.stage().EraState->LevelRewardInfo.size(), 2u);
         EXPECT_TRUE(t.stage().EraState->GetLevelRewardInfo(2)[1]);
       }},
      {"SubjugationData: hero slots", 1,
       [](T& t) {
         auto& s = *t.mode().Subjugation();
         for (int i = 0; i < 3; ++i) s.HeroSlot.Add(-1);
         // Both lists are made too long and both come back at SlotCount, with a single warning for
         // the two.
         s.HeroHp.assign(9, 100);
       },
       [](T& t) {
         EXPECT_EQ(t.mode().Subjugation()->HeroSlot.Count(), SubjugationData::SlotCount);
         EXPECT_EQ(t.mode().Subjugation()->HeroHp.size(), size_t{SubjugationData::SlotCount});
       }},
      {"SubjugationData: army size", 1,
       [](T& t) {
         // The number only has to lie above the limit read from the content below; the list is
         // then cut to that limit.
         for (int i = 0; i < 500; ++i) t.mode().Subjugation()->UnitList.Add(1101);
       },
       [](T& t) {
         EXPECT_EQ(t.mode().Subjugation()->UnitList.Count(),
                   Kestovar::PlayerContext::Define("subjugation_produce_unit_max_vlaue"));
       }},
      {"SubjugationData: cleared chapter", 2,
       [](T& t) {
         auto& clear = t.mode().Subjugation()->ClearStage;
         // Of two entries for chapter 1 the first stays, so stage 2 is kept and not the higher 3.
         // The repeat and the unknown chapter give one warning each.
         clear = {{1, 2}, {1, 3}, {kMax, 1}};
       },
       [](T& t) {
         ASSERT_EQ(t.mode().Subjugation()->ClearStage.size(), 1u);
         EXPECT_EQ(t.mode().Subjugation()->ClearStage[0].stageIdx, 2);
       }},
      {"SubjugationData: last cleared stage of chapter 2", 1,
       [](T& t) {
         // A stage that cannot be valid drops its entry; it is not moved to a bound as the single
         // numbers are.
         t.mode().Subjugation()->ClearStage = {{2, kMin}};
       },
       [](T& t) { EXPECT_TRUE(t.mode().Subjugation()->ClearStage.empty()); }},
      {"SubjugationData: buff", 2,
       [](T& t) {
         t.mode().Subjugation()->BuffIdxs = {kMin, 101, kMax};
       },
       [](T& t) { EXPECT_EQ(t.mode().Subjugation()->BuffIdxs, std::vector<int>{101}); }},
      {"SubjugationData: cleared stage", 1,
       [](T& t) {
         // The middle entry goes and the others keep their order.
         t.mode().Subjugation()->ClearedStageList = {1, -1, 2};
       },
       [](T& t) {
         EXPECT_EQ(t.mode().Subjugation()->ClearedStageList, (std::vector<int>{1, 2}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    user().mainData = std::make_shared<UserDataMain>();
    user().CurMode = user().mainData;
    // Each case plays from new records, so entries added by the case before are gone. CurMode must
    // already point at them, since Play fills the records in.
    Play();
    c.damage(*this);
    auto buffer = Kestovar::UserDataBuffer::FromBytes(Kestovar::UserDataWriter::Build(user()));
    ASSERT_TRUE(buffer);
    // Replaced once more after writing, so the damaged records cannot be mistaken for loaded ones.
    user().mainData = std::make_shared<UserDataMain>();
    user().CurMode = user().mainData;
    // Cleared after the damage and the writing, so the count covers the reading alone.
    log.Clear();
    std::string error;
    ASSERT_TRUE(Kestovar::UserDataReader::Read(user(), buffer->Root(), &error)) << error;
    EXPECT_EQ(log.CountContaining(c.name), c.warnings) << log.All();
    c.expect(*this);
    ExpectTheRestKept();
    UseTheRecords();
  }
}

}  // namespace
