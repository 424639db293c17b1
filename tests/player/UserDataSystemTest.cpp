/*
 * Checks the service that holds the player's account-wide data: its defaults, reward grants,
 * record counters, the piggy bank, save requests and the text language. SetReward takes a type, an
 * index and an amount; type 1 leads to currencies, 2 to hero cards and 3 to items. Much of the
 * checking is about the saving flag, which tells whether a grant asked for a deferred save. Tests
 * therefore clear the flag between steps, and those that need no game around them build the
 * service alone.
 */
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/ItemData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Localize.h"
#include "data/tables/LocalizeExtention.h"
#include "data/tables/ShopPiggybank.h"
#include "tests/support/PlayerFixture.h"

using engine::BigInteger;

namespace {

class UserDataSystemTest : public PlayerFixture {
 protected:
  // The row and the record are both added, with the given number of cards already held.
  void AddHeroRecord(int idx, bool locked, int cards) {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
    stage().HeroState[idx] =
        std::make_shared<HeroData>(idx, 1, cards, 0, 0, locked, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
  }
  // Returns null when the player has no record of the item, which is not the same as a record with
  // count 0.
  std::shared_ptr<ItemData> Item(int id) {
    for (const auto& item : mode().ItemData()) {
      if (item->ItemID == id) return item;
    }
    return nullptr;
  }
  void Piggybank(int addValue, int max) {
    auto row = std::make_shared<Kestovar::ShopPiggybankData>();
    row->idx(1);
    row->add_value(addValue);
    row->max(max);
    AddRow<Kestovar::ShopPiggybank>(row, "1");
  }
};

TEST(UserDataSystemDefaults, NewServiceHasItsDocumentedDefaults) {
  UserDataSystem user;
  EXPECT_TRUE(user.Bgm);
  EXPECT_TRUE(user.Effect);
  EXPECT_FALSE(user.SlowGraphic);
  EXPECT_EQ(user.Language, Kestovar::ConfigEnums::Language::ko);
  EXPECT_EQ(static_cast<int>(user.Language), 1);
  EXPECT_TRUE(user.isSafeData);
  // Until ChangeDataMode is called there is no current mode, although the main data already
  // exists.
  EXPECT_EQ(user.CurMode, nullptr);
  EXPECT_NE(user.mainData, nullptr);
  EXPECT_EQ(user.DataState, DataState::None);
  EXPECT_EQ(user.dataFileName, "Master.dat");
  EXPECT_EQ(user.backupPeriod, 7200);
  EXPECT_FLOAT_EQ(user.saveWaitStandardTime, 0.3f);
  EXPECT_FALSE(user.saving);
  EXPECT_EQ(user.Cash.Value(), 0);
  EXPECT_EQ(user.PiggyBankSave.Value(), 0);
}

TEST(UserDataSystemDefaults, ChangeDataModeToMainPointsAtMainDataOnce) {
  UserDataSystem user;
  user.ChangeDataMode(DataState::Main);
  EXPECT_EQ(user.CurMode, user.mainData);
  EXPECT_EQ(user.DataState, DataState::Main);
  // A different object is put in to tell a skipped switch from one that sets the same pointer
  // again.
  auto other = std::make_shared<UserDataMain>();
  user.CurMode = other;
  user.ChangeDataMode(DataState::Main);
  EXPECT_EQ(user.CurMode, other);  // already Main: CurMode is not touched
  user.InitDataState();
  // Only the state goes back to None. The mode pointer stays, so it must not be read as a sign of
  // the state.
  EXPECT_EQ(user.DataState, DataState::None);
  EXPECT_EQ(user.CurMode, other);
}

TEST_F(UserDataSystemTest, MoneyGainRequestsNoSave) {
  user().SetReward(1, 1, BigInteger(500));
  // Money is the one currency here whose gain leaves the flag alone.
  EXPECT_EQ(mode().Money().Value(), BigInteger(500));
  EXPECT_FALSE(user().saving);
}

TEST_F(UserDataSystemTest, GemsAndEnergyAndRunesRequestADeferredSave) {
  struct Case {
    int idx;
    int amount;
  };
  for (const Case c : {Case{3, 5}, Case{2, 7}, Case{4, 9}}) {
    // Flag and timer are set back for each case, so every currency has to ask for its own save.
    // The timer starts at 0.2 and must return to 0, since a new request begins the wait afresh.
    user().saving = false;
    user().deltaTime = 0.2f;
    user().SetReward(1, c.idx, BigInteger(c.amount));
    EXPECT_TRUE(user().saving) << c.idx;
    EXPECT_EQ(user().deltaTime, 0.0f) << c.idx;
  }
  // Index 3 fills the cash, 2 the material and 4 the runes.
  EXPECT_EQ(user().Cash.Value(), 5);
  EXPECT_EQ(mode().Material().Value(), 7);
  EXPECT_EQ(user().Rune.Value(), BigInteger(9));
}

TEST_F(UserDataSystemTest, ItemGrantsKeepOneRecordPerItem) {
  user().SetReward(3, 301, BigInteger(2));
  ASSERT_EQ(mode().ItemData().Count(), 1);
  EXPECT_EQ(Item(301)->Count, 2);
  // The first grant may set the flag as well, so it is cleared to show what adding to an existing
  // record does.
  user().saving = false;
  user().SetReward(3, 301, BigInteger(3));
  EXPECT_EQ(mode().ItemData().Count(), 1);
  EXPECT_EQ(Item(301)->Count, 5);
  EXPECT_TRUE(user().saving);  // the record's own write-back asks for it
}

TEST_F(UserDataSystemTest, TorchesGoToTheEraAndMakeNoItemRecord) {
  // Item 1 is an exception within type 3: its amount goes to the era state instead of the item
  // list.
  user().SetReward(3, 1, BigInteger(10));
  EXPECT_EQ(stage().EraState->EraItem, 10);
  EXPECT_EQ(mode().ItemData().Count(), 0);
}

TEST_F(UserDataSystemTest, UnknownRewardsChangeNothing) {
  // Three unknown currency indexes and one unknown type. They are passed over without touching a
  // balance or asking for a save.
  for (auto [type, idx] : {std::pair{1, 101}, std::pair{1, 102}, std::pair{1, 9999}, std::pair{7, 1}}) {
    user().SetReward(type, idx, BigInteger(1));
  }
  EXPECT_EQ(mode().Money().Value(), BigInteger(0));
  EXPECT_EQ(user().Cash.Value(), 0);
  EXPECT_EQ(mode().ItemData().Count(), 0);
  EXPECT_FALSE(user().saving);
}

TEST_F(UserDataSystemTest, HeroCardsCallOnAddHeroAndRequestASave) {
  AddHeroRecord(10101, false, 0);
  int added = 0;
  stage().OnAddHero.AddListener([&] { ++added; });
  user().SetReward(2, 10101, BigInteger(3));
  // The grant reaches the stage's record, and its listeners run once for the whole amount, not
  // once per card.
  EXPECT_EQ(stage().GetHero(10101)->CardCount, 3);
  EXPECT_EQ(added, 1);
  EXPECT_TRUE(user().saving);
}

TEST_F(UserDataSystemTest, AmountsOutsideThirtyTwoBitsAreRefused) {
  AddHeroRecord(10101, false, 5);
  // Setting a balance directly must not ask for a save, or the last check of this test would fail.
  user().Cash.Value(10);
  mode().Material().Value(10);
  // 3000000000 is above 2147483647, the largest 32-bit value, so it must be refused and not cut
  // down to fit.
  const BigInteger huge = BigInteger::Parse("3000000000");
  user().SetReward(1, 3, huge);
  user().SetReward(1, 2, huge);
  // Here the amount itself fits, and only the sum is too large. The check has to cover the result,
  // and the hero keeps its 5 cards.
  user().SetReward(2, 10101, BigInteger(2147483647));  // 5 + max overflows
  user().SetReward(3, 301, huge);
  EXPECT_EQ(user().Cash.Value(), 10);
  EXPECT_EQ(mode().Material().Value(), 10);
  EXPECT_EQ(stage().GetHero(10101)->CardCount, 5);
  EXPECT_EQ(mode().ItemData().Count(), 0);
  // Each of the four refusals logs one error.
  EXPECT_EQ(log.Errors(), 4);
  EXPECT_FALSE(user().saving);
}

TEST_F(UserDataSystemTest, ItemsCannotBeOverspent) {
  user().SetReward(3, 302, BigInteger(1));
  // A negative amount spends. Going from 1 to 0 is allowed and keeps the record.
  user().SetReward(3, 302, BigInteger(-1));
  ASSERT_NE(Item(302), nullptr);
  EXPECT_EQ(Item(302)->Count, 0);  // the last unit spent leaves the record at 0
  // Spending from 0, or from an item never held, is refused with one error each, and the second
  // leaves no record behind.
  user().SetReward(3, 302, BigInteger(-1));
  user().SetReward(3, 303, BigInteger(-2));
  EXPECT_EQ(Item(302)->Count, 0);
  EXPECT_EQ(Item(303), nullptr);
  EXPECT_EQ(log.Errors(), 2);
  // A grant of 0 is valid and creates an empty record, so a record alone does not prove that the
  // player ever had the item.
  user().SetReward(3, 304, BigInteger(0));
  ASSERT_NE(Item(304), nullptr);
  EXPECT_EQ(Item(304)->Count, 0);
}

TEST_F(UserDataSystemTest, RecordCountersByKeyText) {
  user().AddRecordCount(99, 1);
  user().AddRecordCount(99, 1);
  EXPECT_EQ(user().GetRecordCount(99), 2);
  // Counters are stored under a text, not the number. Index 99 has a name, while 12345 has none
  // and is stored as its own digits.
  EXPECT_EQ(user().RecordCount.at("NormalGemFarmingCnt"), 2);
  user().AddRecordCount(12345, 1);
  EXPECT_EQ(user().RecordCount.at("12345"), 1);
  // The extra argument becomes part of the key, so every promotion has a separate count: p1 has 1
  // and p2 reads as 0. Reading a missing counter gives 0.
  user().AddRecordCount(96, 1, {"p1"});
  EXPECT_EQ(user().RecordCount.at("PromotionPurchased_p1"), 1);
  EXPECT_EQ(user().GetRecordCount(96, {"p2"}), 0);
  EXPECT_EQ(user().GetRecordCount(97), 0);
  EXPECT_FALSE(user().saving);
}

TEST_F(UserDataSystemTest, PiggyBankFillsUpToItsMaximumAndLightsTheBadge) {
  Piggybank(30, 100);
  ClearTutorial("3");
  // The notifications are set up before the first fill, so the badge is there to follow the value
  // when it reaches 100.
  notifications->Create();
  user().PiggyBankSave.Value(50);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    user().AddPiggyBank();
    seen.push_back(user().PiggyBankSave.Value());
  }
  // Starting from 50, one step of 30 gives 80. The next would give 110 and is held at 100, where
  // the value then stays.
  EXPECT_EQ(seen, (std::vector<int>{80, 100, 100}));
  EXPECT_TRUE(notifications->GetData(Category::PiggyBankFull, -1, -1)->on.Value());
  user().ResetPiggyBank();
  EXPECT_EQ(user().PiggyBankSave.Value(), 0);
  EXPECT_FALSE(notifications->GetData(Category::PiggyBankFull, -1, -1)->on.Value());
  EXPECT_FALSE(user().saving);
}

TEST_F(UserDataSystemTest, PiggyBankWaitsForItsGates) {
  Piggybank(30, 100);
  user().AddPiggyBank();  // tutorial "3" not cleared
  EXPECT_EQ(user().PiggyBankSave.Value(), 0);
  ClearTutorial("3");
  auto gate = std::make_shared<Kestovar::ContentsOpenData>();
  // The gate row carries stage 4, and it is the clear of stage 5 that opens it.
  gate->idx(3);
  gate->stage(4);
  AddRow<Kestovar::ContentsOpen>(gate, "3");
  user().AddPiggyBank();  // stage 5 not cleared
  EXPECT_EQ(user().PiggyBankSave.Value(), 0);
  // The stage has to be recorded before it is cleared, because a clear without a record is not
  // stored and the gate would stay shut.
  stage().AddStageData({5, -1});
  stage().StageClear(5, -1, true);
  user().AddPiggyBank();
  EXPECT_EQ(user().PiggyBankSave.Value(), 30);
}

TEST_F(UserDataSystemTest, PiggyBankWithoutARowDoesNothing) {
  // The tutorial is cleared so that only the lacking row can be the reason the value stays at 20.
  ClearTutorial("3");
  AddEmptyTable<Kestovar::ShopPiggybank>();
  user().PiggyBankSave.Value(20);
  user().AddPiggyBank();
  EXPECT_EQ(user().PiggyBankSave.Value(), 20);
}

TEST_F(UserDataSystemTest, SaveRequests) {
  user().deltaTime = 0.25f;
  // False asks for a deferred save: it raises the flag and restarts the wait.
  user().Save(false);
  EXPECT_TRUE(user().saving);
  EXPECT_EQ(user().deltaTime, 0.0f);
  user().lastSaveTime = 12;
  // True resets the time since the last save, but it does not take back the request made before.
  user().Save(true);
  EXPECT_EQ(user().lastSaveTime, 0.0f);
  EXPECT_TRUE(user().saving);  // a pending deferred save stays pending
}

// Texts read the player's language at each lookup, so an options change or a load shows at once.
TEST_F(UserDataSystemTest, TextsFollowThePlayersLanguage) {
  using Kestovar::ConfigEnums;
  using Kestovar::LocalizeExtention;
  // The row has no Chinese text under ch, so that language is expected to show the English one.
  auto row = std::make_shared<Kestovar::LocalizeData>();
  row->idx("str_ok");
  row->en("OK");
  row->ko("ko-OK");
  row->ja("ja-OK");
  row->tw("tw-OK");
  AddRow<Kestovar::Localize>(row, "str_ok");
  // The table is fetched once, before any change of language, so the differing texts come from the
  // lookup and not from reloading.
  const auto& table = *tables->GetTable<Kestovar::Localize>();

  struct Case {
    ConfigEnums::Language language;
    const char* text;
  };
  for (const Case& c : {Case{ConfigEnums::Language::ko, "ko-OK"}, Case{ConfigEnums::Language::ja, "ja-OK"},
                        Case{ConfigEnums::Language::tw, "tw-OK"}, Case{ConfigEnums::Language::en, "OK"},
                        Case{ConfigEnums::Language::ch, "OK"}}) {
    user().Language = c.language;
    EXPECT_EQ(LocalizeExtention::CurrentLanguage(), static_cast<int32_t>(c.language));
    EXPECT_EQ(LocalizeExtention::GetString(table, "str_ok"), c.text);
  }
}

TEST(UserDataSystemLanguage, WithoutARootTextsFallBackToKorean) {
  {
    // The inner braces matter: the root is destroyed at their end, and only then does the last
    // check run without one. Japanese is chosen so that the fallback to Korean cannot be mistaken
    // for the player's setting.
    GameRoot root{Kestovar::app::ShippedEntries()};
    root.UserData().Language = Kestovar::ConfigEnums::Language::ja;
    EXPECT_EQ(Kestovar::LocalizeExtention::CurrentLanguage(), Kestovar::LocalizeExtention::LanguageJa);
  }
  EXPECT_EQ(Kestovar::LocalizeExtention::CurrentLanguage(), Kestovar::LocalizeExtention::LanguageKo);
}

}  // namespace
