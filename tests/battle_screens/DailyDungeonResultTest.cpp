// The end of a daily-dungeon run and the extra time: points into pieces and pieces into exchange
// rewards, the doubling advertisement, the claim, the two pages' counts, and the extra-time offer.
// The root sits on an object here, so that the flying rewards of the claim run as in the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameEntries.h"
#include "battle_screens/PopupDailyDungeonMessage.h"
#include "battle_screens/PopupDailyDungeonResult.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "core/Utility.h"
#include "data/player/DungeonData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/DailyDungeonReward.h"
#include "data/tables/Localize.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "tests/data/player/FixtureTables.h"
#include "tests/support/GameHarness.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"

namespace {

constexpr int kItem = 3, kCurrency = 1;
constexpr int kNormalPiece = 11, kMiddlePiece = 12, kBossPiece = 13, kScroll = 21;

// Runs the result and extra-time popups on a real root with shipped assets and small reward
// tables. Result opens the popup with fixed points and held pieces, and most expected numbers
// below come from those. Granted rewards pass through the replaced launcher, which notes them in
// flights and lands them at once. The tables, the configuration and the clock are shared static
// state, so the constructor sets them and the destructor puts them back.
class DailyDungeonResultTest : public ::testing::Test, protected FixtureTables {
 protected:
  DailyDungeonResultTest() {
    TimeSystem::standardTime = engine::DateTime(2024, 3, 5, 12, 0, 0, 0, engine::DateTimeKind::Local);
    GameStart::RegisterAssets(h.catalog(), YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
    // The tables and the configuration are in place before the root is made, so whatever reads
    // them from there on finds the test's own.
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
    config = Kestovar::Config::LoadFile(std::string(YUVANTRA_SOURCE_ASSETS) + "/registries/Config.json");
    config->Load();
    Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(config);
    // The root holds the systems; its start-up and frame work stay off, its routines run.
    auto rootObject = engine::GameObject::Create("GameRoot");
    root = &rootObject->AddComponent<GameRoot>(Kestovar::app::ShippedEntries());
    root->enabled(false);
    // mode() follows the current data mode, so it has to be chosen before a helper such as Hold or
    // dungeon() is used.
    root->UserData().ChangeDataMode(DataState::Main);
    for (const char* name : {"UIRoot", "HUDRoot"}) {
      auto canvas = engine::GameObject::CreateUI(name);
      canvas->AddComponent<engine::ui::Canvas>();
      roots.push_back(canvas);
    }
    root->UISystem().SetMainUI(&roots[0]->transform());
    root->UISystem().SetHudUI(&roots[1]->transform());
    Kestovar::SharedPopups::InstallHooks(root->UISystem());
    // Stands in for the flying animation. It notes the reward and calls the landing at once, so
    // work that waits for the landing is done when the claim returns. An amount that does not fit
    // an int would be noted as -1, unless the conversion writes a value of its own.
    root->goodsFlightLauncher = [this](const GameRoot::GoodsFlight& flight) {
      int value = -1;
      flight.value.TryToInt32(value);
      flights.push_back({flight.type, flight.idx, value});
      if (flight.landing) flight.landing();
    };
    Define("daily_dungeon_admission_time", 3600);
    Define("daily_dungeon_additional_admission_time", 1800);
    Text("str_daily_dungeon_training_time", "Trained");
    Text("str_daily_dungeon_additional_entry_desc", "Watch for {0} more?");
    // The time scale is static and could still hold a value from an earlier test. The timed steps
    // below count on normal speed.
    engine::Time::timeScale(1);
  }
  ~DailyDungeonResultTest() override {
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
    Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(nullptr);
    TimeSystem::standardTime = engine::DateTime(0, engine::DateTimeKind::Local);
  }

  struct Flight {
    int type, idx, value;
    bool operator==(const Flight&) const = default;
  };

  void RewardRow(int idx, int pieceItem, int needPoint, int exchangeType, int exchangeIdx, int needPiece) {
    auto row = std::make_shared<Kestovar::DailyDungeonRewardData>();
    row->idx(idx);
    row->reward_type(kItem);
    row->reward_idx(pieceItem);
    row->need_point(needPoint);
    row->exchange_reward_type(exchangeType);
    row->exchange_reward_idx(exchangeIdx);
    row->exchange_need_piece(needPiece);
    AddRow<Kestovar::DailyDungeonReward>(row, std::to_string(idx));
  }
  // Normal: 5 points a piece, 4 pieces a gem. Middle: no points needed (a broken row), energy.
  // Boss: 1000 points a piece, no pieces needed for its scroll (a broken row).
  void Rows() {
    RewardRow(1, kNormalPiece, 5, kCurrency, 3, 4);
    RewardRow(2, kMiddlePiece, 0, kCurrency, 2, 4);
    RewardRow(3, kBossPiece, 1000, kItem, kScroll, 0);
  }
  void Hold(int itemId, int count) {
    auto item = std::make_shared<ItemData>(itemId, count);
    item->Create();
    item->CountProperty.Value(count);
    mode().ItemData().Add(item);
  }
  int Held(int itemId) {
    for (const auto& item : mode().ItemData())
      if (item && item->ItemID == itemId) return item->CountProperty.Value();
    // A missing item gives -1, which keeps it apart from an item held with a count of 0.
    return -1;
  }
  IUserDataMode& mode() { return *root->UserData().CurMode; }
  DungeonData& dungeon() { return *mode().DungeonData(); }
  KvMaxProp& ads() { return root->PluginSystem().ADProp(); }
  void AdsFree(bool value) { root->ShopSystem().IsAdsFree.Value(value); }

  template <class T>
  T& Open(std::function<void(T&)> setUp = {}) {
    T* screen = nullptr;
    // The screen arrives through a callback, perhaps some frames later, so frames are stepped
    // until it is there. The set-up runs inside that callback, before the test sees the screen.
    root->UISystem().OpenUI<T>([&screen, setUp](T& s) {
      screen = &s;
      if (setUp) setUp(s);
    });
    EXPECT_TRUE(h.StepUntil([&] { return screen != nullptr; }, 5));
    return *screen;
  }
  // The result of a run of 95 s: 47 normal points with 2 pieces held, 500 and 2500 of the other kinds.
  PopupDailyDungeonResult& Result() {
    Rows();
    // The held pieces must be there before the popup is set, because Set adds them to the pieces
    // won when it works out the full sets.
    Hold(kNormalPiece, 2);
    Hold(kMiddlePiece, 3);
    Hold(kBossPiece, 1);
    return Open<PopupDailyDungeonResult>([](PopupDailyDungeonResult& r) { r.Set(95, 47, 500, 2500); });
  }
  struct Figures {
    std::string piece, need, result;
  };
  static Figures Read(const PopupDailyDungeonResult& r, int kind) {
    switch (kind) {
      case 1:
        return {r.getNormalPieceText->text(), r.needNormalPointText->text(), r.resultNormalText->text()};
      case 2:
        return {r.getMiddlePieceText->text(), r.needMiddlePointText->text(), r.resultMiddleText->text()};
      default:
        return {r.getBossPieceText->text(), r.needBossPointText->text(), r.resultBossText->text()};
    }
  }

  GameHarness h;
  std::shared_ptr<Kestovar::Config> config;
  GameRoot* root = nullptr;
  std::vector<engine::Ref<engine::GameObject>> roots;
  std::vector<Flight> flights;
};

TEST_F(DailyDungeonResultTest, PointsBecomePiecesAndFullSetsExchangeRewardsABrokenRowWinningNothing) {
  struct Case {
    int kind;
    int won, rewards, left;
    Figures shown;
  };
  PopupDailyDungeonResult& result = Result();
  EXPECT_EQ(result.resultTimeText->text(),
            "Trained : " + Kestovar::Utility::GetTimeStringFormattingShort(95));
  EXPECT_EQ(result.normalPointText->text(), "47");
  EXPECT_EQ(result.middlePointText->text(), "500");
  EXPECT_EQ(result.bossPointText->text(), "2500");
  // The last three texts are the state before the pages count: the pieces held so far, all pieces
  // against the need of one set, and no rewards yet. For the normal kind that is 2 held, 11 of 4,
  // and 0.
  const Case cases[] = {
      {1,
       result.exchangeNormalpiece,
       result.exchangeNormalreward,
       result.remindNormalpiece,
       {"2", "11/4", "0"}},
      {2,
       result.exchangeMiddlepiece,
       result.exchangeMiddlereward,
       result.remindMiddlepiece,
       {"3", "3/4", "0"}},
      {3, result.exchangeBosspiece, result.exchangeBossreward, result.remindBosspiece, {"1", "3/0", "0"}}};
  // Pieces won, rewards, pieces left. Normal: 47 / 5 gives 9, with the 2 held 11, which is 2 sets
  // of 4 and 3 left. Middle: a need of 0 points wins nothing, and the 3 held are short of a set.
  // Boss: 2500 / 1000 gives 2, with the 1 held 3, and a need of 0 pieces exchanges nothing, so all
  // 3 are left.
  const int expected[3][3] = {{9, 2, 3}, {0, 0, 3}, {2, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(c.won, expected[c.kind - 1][0]);
    EXPECT_EQ(c.rewards, expected[c.kind - 1][1]);
    EXPECT_EQ(c.left, expected[c.kind - 1][2]);
    const Figures f = Read(result, c.kind);
    EXPECT_EQ(f.piece, c.shown.piece);
    EXPECT_EQ(f.need, c.shown.need);
    EXPECT_EQ(f.result, c.shown.result);
  }
  EXPECT_TRUE(result.adGetBtn->gameObject().activeSelf());
  EXPECT_TRUE(result.pointRoot->activeSelf());
}

TEST_F(DailyDungeonResultTest, TheTwoPagesCountThePiecesUpThenTheSetsOutAsTheAnimationCallsThem) {
  PopupDailyDungeonResult& result = Result();
  // The popup's own animation runs page 1, plays "Exchange" once the middle bosses' pieces are
  // counted, and that state runs page 2.
  auto* animator = result.GetComponent<engine::anim::Animator>();
  ASSERT_TRUE(animator);
  h.StepSeconds(0.8);
  EXPECT_TRUE(result.pointRoot->activeSelf());
  // The hidden point root marks the change from page 1 to page 2. By then the held 2 have grown to
  // 11 and the points have run down to 0.
  ASSERT_TRUE(h.StepUntil([&] { return !result.pointRoot->activeSelf(); }, 3));
  EXPECT_EQ(result.getNormalPieceText->text(), "11");
  EXPECT_EQ(result.normalPointText->text(), "0");
  EXPECT_EQ(result.bossPointText->text(), "0");
  h.StepSeconds(0.7);
  // Half way: the need counts down and the rewards up, eased.
  const int needNow = std::stoi(result.needNormalPointText->text());
  EXPECT_LT(needNow, 11);
  EXPECT_GT(needNow, 3);
  h.StepSeconds(1.2);
  // Page 2 ends with two sets of 4 taken from 11, which leaves 3. The boss row exchanges nothing,
  // so its figure never moves from 3.
  EXPECT_EQ(Read(result, 1).need, "3/4");
  EXPECT_EQ(Read(result, 1).result, "2");
  EXPECT_EQ(Read(result, 3).need, "3/0");
}

TEST_F(DailyDungeonResultTest, ASecondResultOnTheSamePopupAnimatesOnlyItsOwnFigures) {
  PopupDailyDungeonResult& result = Result();
  // A copy of the first result's page, kept so that it can be called after a second result has
  // replaced it.
  auto first = result.page1Action;
  h.StepSeconds(0.9);
  // Page 1 of the first result is counting; a new result comes in.
  result.Set(10, 10, 0, 0);
  EXPECT_EQ(result.getNormalPieceText->text(), "2");
  first();  // the first result's page, called late, counts nothing any more
  h.StepSeconds(0.3);
  // The value would climb towards 11 if the count of the first result were still running, or if
  // the late call had started it again.
  EXPECT_EQ(result.getNormalPieceText->text(), "2");
  EXPECT_EQ(result.normalPointText->text(), "10");
  // The pages are started by hand here, so the checks do not depend on where the animation stands
  // after the second Set.
  result.pageAction1();
  h.StepSeconds(2);
  // 10 points: 2 pieces won, 4 held then, one set and none left.
  EXPECT_EQ(result.getNormalPieceText->text(), "4");
  result.pageAction2();
  h.StepSeconds(2);
  EXPECT_EQ(Read(result, 1).need, "0/4");
  EXPECT_EQ(Read(result, 1).result, "1");
}

TEST_F(DailyDungeonResultTest, TheAdvertisementDoublesThePiecesWonOnceAndAFailureChangesNothing) {
  PopupDailyDungeonResult& result = Result();
  // Both pages have finished by now, so the texts show the final 3/4 that the failed advertisement
  // must leave alone.
  h.StepSeconds(4);
  // With advertisements on, the click just asks for one and leaves its result open. The test then
  // delivers the failure itself.
  AdsFree(false);
  result.adGetBtn->onClick.Invoke();
  EXPECT_EQ(ads().adType, KvMaxProp::AdRewardType::DailyDungeonResult);
  ads().onRewardResult(false);
  EXPECT_EQ(result.exchangeNormalpiece, 9);
  EXPECT_EQ(Read(result, 1).need, "3/4");
  EXPECT_TRUE(result.adGetBtn->gameObject().activeSelf());

  // Now the reward is given within the click, without a result to deliver.
  AdsFree(true);
  result.adGetBtn->onClick.Invoke();
  EXPECT_FALSE(result.adGetBtn->gameObject().activeSelf());
  // The pieces won are doubled, not the held ones: 9 becomes 18, with the 2 held 20, which is 5
  // sets of 4 and none left.
  EXPECT_EQ(result.exchangeNormalpiece, 18);
  EXPECT_EQ(result.exchangeNormalreward, 5);
  EXPECT_EQ(result.remindNormalpiece, 0);
  EXPECT_EQ(Read(result, 1).need, "0/4");
  EXPECT_EQ(Read(result, 1).result, "5");
  // The piece text keeps what it showed.
  EXPECT_EQ(Read(result, 1).piece, "11");
  // The 2 won become 4, and with the 1 held the text reads 5. The kind still exchanges nothing.
  EXPECT_EQ(result.exchangeBosspiece, 4);
  EXPECT_EQ(Read(result, 3).need, "5/0");
  // The page-2 counts, had they been running, do not write the single figures back.
  h.StepSeconds(2);
  EXPECT_EQ(Read(result, 1).need, "0/4");
}

TEST_F(DailyDungeonResultTest, TheClaimTakesThePiecesGrantsLeftOversAndRewardsAndStartsTheDungeonAnew) {
  // The claim resets the points and the wave but not the time left, so this odd value has to come
  // through unchanged.
  dungeon().RemainTime.Value(77);
  dungeon().Wave.Value(9);
  dungeon().NormalMonsterPoint.Value(47);
  dungeon().MiddleMonsterPoint.Value(500);
  dungeon().BossMonsterPoint.Value(2500);
  root->UserData().Cash.Value(10);
  PopupDailyDungeonResult& result = Result();
  bool closed = false;
  result.OnUIHide = [&] { closed = true; };
  result.getBtn->onClick.Invoke();
  // The hide callback runs within the click, while the object itself goes inactive some frames
  // later.
  EXPECT_TRUE(closed);
  h.StepSeconds(0.5);
  EXPECT_FALSE(result.gameObject().activeSelf());
  // For each kind the pieces left over go first and the exchange reward second. A reward of 0 is
  // launched as well, so the list has six entries whatever was won.
  EXPECT_EQ(flights, (std::vector<Flight>{{kItem, kNormalPiece, 3},
                                          {kCurrency, 3, 2},
                                          {kItem, kMiddlePiece, 3},
                                          {kCurrency, 2, 0},
                                          {kItem, kBossPiece, 3},
                                          {kItem, kScroll, 0}}));
  // The 2 held pieces are taken before the 3 left over are granted. Without the taking there would
  // be 5, since the held ones are already part of the 3.
  EXPECT_EQ(Held(kNormalPiece), 3);
  EXPECT_EQ(Held(kMiddlePiece), 3);
  EXPECT_EQ(Held(kBossPiece), 3);
  // The 10 from the start and the two rewards of the normal kind.
  EXPECT_EQ(root->UserData().Cash.Value(), 12);
  EXPECT_EQ(dungeon().NormalMonsterPoint.Value(), 0);
  EXPECT_EQ(dungeon().MiddleMonsterPoint.Value(), 0);
  EXPECT_EQ(dungeon().BossMonsterPoint.Value(), 0);
  EXPECT_EQ(dungeon().Wave.Value(), 1);
  EXPECT_EQ(dungeon().RemainTime.Value(), 77);
  // Reached again before the popup is gone, the claim pays nothing twice.
  result.OnClickGet();
  EXPECT_EQ(flights.size(), 6u);
  EXPECT_EQ(root->UserData().Cash.Value(), 12);
}

TEST_F(DailyDungeonResultTest, TheDoubledClaimLeavesNoPieceOverAndGrantsTheDoubledSets) {
  root->UserData().Cash.Value(0);
  PopupDailyDungeonResult& result = Result();
  AdsFree(true);
  result.OnClickAdGet();
  result.OnClickGet();
  // The 20 normal pieces go into 5 sets without a rest. The boss kind gives back all 5 of its
  // pieces, as it has no exchange.
  EXPECT_EQ(Held(kNormalPiece), 0);
  EXPECT_EQ(Held(kBossPiece), 5);
  EXPECT_EQ(root->UserData().Cash.Value(), 5);
}

TEST_F(DailyDungeonResultTest, PointsShortOfAPieceGiveTheHeldPiecesBackAndNoReward) {
  // 9 points fall one short of a piece that costs 10, and the 3 held pieces are short of a set of
  // 5. The claim takes the 3 and grants them back, so the count ends where it began. The other two
  // kinds have no row here and launch nothing.
  RewardRow(1, kNormalPiece, 10, kCurrency, 3, 5);
  Hold(kNormalPiece, 3);
  root->UserData().Cash.Value(0);
  PopupDailyDungeonResult& result =
      Open<PopupDailyDungeonResult>([](PopupDailyDungeonResult& r) { r.Set(5, 9, 0, 0); });
  EXPECT_EQ(result.exchangeNormalpiece, 0);
  result.OnClickGet();
  h.Step();
  EXPECT_EQ(Held(kNormalPiece), 3);
  EXPECT_EQ(root->UserData().Cash.Value(), 0);
  EXPECT_EQ(flights, (std::vector<Flight>{{kItem, kNormalPiece, 3}, {kCurrency, 3, 0}}));
}

// ---- The extra time

TEST_F(DailyDungeonResultTest, TheOfferNamesTheExtraTimeAndItsYesAddsItOnceBeforeItsAction) {
  struct Case {
    bool success;
    int remain;
    bool chance;
    int actions;
  };
  // The failure comes first and the success last, because the check after the loop needs the
  // chance to be marked as taken.
  for (const Case c : {Case{false, 0, false, 0}, Case{true, 1800, true, 1}}) {
    SCOPED_TRACE(c.success);
    dungeon().RemainTime.Value(0);
    dungeon().AddTimeChance.Value(false);
    PopupDailyDungeonMessage& offer = Open<PopupDailyDungeonMessage>();
    // The text is complete as soon as the popup is open, before Set hands over the action. Its
    // placeholder holds the 1800 s of the extra time in short form.
    EXPECT_EQ(offer.textMessage->text(),
              "Watch for " + Kestovar::Utility::GetTimeStringFormattingShort(1800) + " more?");
    int actions = 0;
    offer.Set([&] {
      ++actions;
      // The time is there when the action runs.
      EXPECT_EQ(dungeon().RemainTime.Value(), 1800);
    });
    h.StepSeconds(0.6);
    AdsFree(false);
    offer.YesBtn->onClick.Invoke();
    EXPECT_EQ(ads().adType, KvMaxProp::AdRewardType::DailyDungeon);
    ads().onRewardResult(c.success);
    h.StepSeconds(0.5);
    // The offer closes after a failed advertisement too, but then adds no time, keeps the chance
    // and runs no action.
    EXPECT_FALSE(offer.gameObject().activeSelf());
    EXPECT_EQ(dungeon().RemainTime.Value(), c.remain);
    EXPECT_EQ(dungeon().AddTimeChance.Value(), c.chance);
    EXPECT_EQ(actions, c.actions);
  }
  // Taken once today, the time is not added again.
  dungeon().RemainTime.Value(0);
  PopupDailyDungeonMessage& offer = Open<PopupDailyDungeonMessage>();
  AdsFree(true);
  // The chance is still marked as taken by the last case, so even an advertisement that succeeds
  // at once leaves the time at 0.
  offer.OnYes();
  EXPECT_EQ(dungeon().RemainTime.Value(), 0);
}

TEST_F(DailyDungeonResultTest, TheOffersNoClosesIt) {
  PopupDailyDungeonMessage& offer = Open<PopupDailyDungeonMessage>();
  int actions = 0;
  offer.Set([&] { ++actions; });
  h.StepSeconds(0.6);
  offer.NoBtn->onClick.Invoke();
  h.StepSeconds(0.5);
  EXPECT_FALSE(offer.gameObject().activeSelf());
  // Refusing runs no action and adds no time; it does nothing but close the popup.
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(dungeon().RemainTime.Value(), 0);
}

}  // namespace
