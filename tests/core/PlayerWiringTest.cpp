/*
 * Checks the static connections between the player records and the game: invoking a PlayerSignals
 * signal must reach the matching system of the current GameRoot, and calling a PlayerContext hook
 * must return that root's answer. The tests on PlayerFixture compare what its recording systems
 * collected. The last two go without a live root: they build a shipped root to make the
 * connections, let it go, and then check that signals and hooks cope with no game and that booting
 * twice connects once.
 */
#include "app/GameEntries.h"
#include "core/TimerSystem.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerSignals.h"
#include "data/player/ShopData.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/ShopDailyGoods.h"
#include "heroes_shop/ShopSystem.h"
#include "tests/support/PlayerFixture.h"
#include "village/InGameBarracksSubjugationEnd.h"

using Kestovar::PlayerContext;
using Kestovar::PlayerSignals;

// What the folders' entries wire at start-up: each signal of the player records reaches its system
// of the registered root, and each question of the records is answered from it.

namespace {

// A shipped root made and gone: the connections stay for the run, the root does not.
void BootAndDropAShippedRoot() {
  GameRoot root{Kestovar::app::ShippedEntries()};
}

// Lets a test set the unit count directly, so the room limit can be checked without spawning
// units.
class TestSubjugationGround : public InGameBarracksSubjugationEnd {
 public:
  int GroundUnitCount() const override { return walkers; }
  int walkers = 0;
};

using PlayerWiringTest = PlayerFixture;

TEST_F(PlayerWiringTest, RedDotsReachTheRootsNotificationSystem) {
  PlayerSignals::RedDotChanged.Invoke(Category::Farm);
  PlayerSignals::RedDotEntryChanged.Invoke(Category::HeroOnChange, 10101);
  // Each signal lands in its own list: a category change is not also reported as an entry change,
  // nor the reverse.
  EXPECT_EQ(notifications->updates, std::vector<Category>{Category::Farm});
  EXPECT_EQ(notifications->dataUpdates,
            (std::vector<std::pair<Category, int>>{{Category::HeroOnChange, 10101}}));
}

TEST_F(PlayerWiringTest, ALitEntryTurnsOnTheNewHeroDotOfThatHeroOnly) {
  auto row = std::make_shared<Kestovar::HeroBasicData>();
  row->idx(10101);
  AddRow<Kestovar::HeroBasic>(row, "10101");
  stage().HeroState[10101] =
      std::make_shared<HeroData>(10101, 1, 0, 0, 0, true, HeroData::TierList{}, HeroData::TierList{},
                                 HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
  // The hero's table row and state are in place before Create, so the notification data for 10101
  // exists when the signal arrives.
  notifications->Create();
  PlayerSignals::RedDotEntryLit.Invoke(Category::NewHero, 10101);
  PlayerSignals::RedDotEntryLit.Invoke(Category::NewHero, 99999);  // no entry: nothing to light
  EXPECT_TRUE(notifications->GetData(Category::NewHero, 10101, -1)->on.Value());
  // The entry is addressed by category and id together, so the same hero's dot in another category
  // stays off.
  EXPECT_FALSE(notifications->GetData(Category::HeroOnChange, 10101, -1)->on.Value());
}

TEST_F(PlayerWiringTest, QuestSignalsReachTheQuestSystem) {
  PlayerSignals::DailyQuestCounted.Invoke(DailyQuestType::ClearHidden, 2);
  PlayerSignals::DailyQuestsDrawn.Invoke();
  EXPECT_EQ(quests->added, (std::vector<std::pair<DailyQuestType, int>>{{DailyQuestType::ClearHidden, 2}}));
  EXPECT_EQ(quests->subscribes, 1);
  PlayerSignals::CreateUnitQuestSkipped.Invoke(true);
  EXPECT_TRUE(quests->SkipCreateUnitQuest);
  PlayerSignals::CreateUnitQuestSkipped.Invoke(false);
  EXPECT_FALSE(quests->SkipCreateUnitQuest);
}

TEST_F(PlayerWiringTest, VillageSignalsReachTheLoadedVillageAndItsGround) {
  auto ground = LoadVillage();
  auto sound = std::make_shared<RecordingSound>();
  Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(sound);
  PlayerSignals::BarracksOpened.Invoke(3);
  PlayerSignals::IdleHeroChecked.Invoke(true);
  PlayerSignals::UnitLineUpgraded.Invoke(205);
  // Opening with 3 has three effects: the stage records it with false, the pools are checked once
  // and the opening sound plays.
  EXPECT_EQ(villageStage().opened, (std::vector<std::pair<int, bool>>{{3, false}}));
  EXPECT_EQ(village->poolChecks, 1);
  EXPECT_EQ(sound->played, std::vector<std::string>{"effect_vorel_open"});
  EXPECT_EQ(ground->redDots, std::vector<bool>{true});
  EXPECT_EQ(ground->upgraded, std::vector<int>{205});

  auto& hooks = PlayerContext::hooks();
  // Room means fewer than 40 units: 39 leaves a place and 40 does not. The subjugation ground
  // below keeps the same limit.
  ground->walkers = 39;
  EXPECT_TRUE(hooks.villageGroundHasRoom());
  ground->walkers = 40;
  EXPECT_FALSE(hooks.villageGroundHasRoom());
  EXPECT_FALSE(hooks.subjugationGroundExists());
  auto* subjugation = AddSubjugationGround<TestSubjugationGround>();
  EXPECT_TRUE(hooks.subjugationGroundExists());
  EXPECT_TRUE(hooks.subjugationGroundHasRoom());
  subjugation->walkers = 40;
  EXPECT_FALSE(hooks.subjugationGroundHasRoom());
}

TEST_F(PlayerWiringTest, WithoutAVillageTheVillageSignalsFindNothingToShow) {
  // A sound player is installed, so the empty list shows that nothing asked for a sound, not that
  // none could be played.
  auto sound = std::make_shared<RecordingSound>();
  Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(sound);
  PlayerSignals::BarracksOpened.Invoke(1);
  PlayerSignals::IdleHeroChecked.Invoke(true);
  PlayerSignals::UnitLineUpgraded.Invoke(205);
  EXPECT_TRUE(sound->played.empty());
  auto& hooks = PlayerContext::hooks();
  EXPECT_FALSE(hooks.villageGroundHasRoom());
  EXPECT_FALSE(hooks.subjugationGroundExists());
  EXPECT_FALSE(hooks.subjugationGroundHasRoom());
}

TEST_F(PlayerWiringTest, ShopTimerAndAnalyticsSignalsReachTheirSystems) {
  auto goods = std::make_shared<Kestovar::ShopDailyGoodsData>();
  goods->idx(7);
  // Two order values make one goods row fill two daily entries, so pid 7 also appears at index 1.
  goods->order({1, 2});
  AddRow<Kestovar::ShopDailyGoods>(goods, "7");
  PlayerSignals::DailyProductsShort.Invoke();
  ASSERT_EQ(mode().ShopData()->dailyDataList.size(), 2u);
  EXPECT_EQ(mode().ShopData()->dailyDataList[1]->pid, 7);

  int ticks = 0;
  PlayerSignals::TreasureTimerChanged.Invoke([&] { ++ticks; });
  ASSERT_TRUE(root.TimerSystem().TreasureTimer);
  // One manual second must run the callback once; an empty callback afterwards removes the timer.
  root.TimerSystem().UpdateOneSeconds();
  EXPECT_EQ(ticks, 1);
  PlayerSignals::TreasureTimerChanged.Invoke({});
  EXPECT_FALSE(root.TimerSystem().TreasureTimer);

  PlayerSignals::AnalyticsEvent.Invoke("m_wired", {KvParameter("stage", 3)});
  ASSERT_EQ(events->size(), 1u);
  EXPECT_EQ((*events)[0].name, "m_wired");
  EXPECT_EQ((*events)[0].Param("stage"), "3");
}

TEST_F(PlayerWiringTest, TheQuestionsAreAnsweredFromTheRoot) {
  auto& hooks = PlayerContext::hooks();
  EXPECT_EQ(hooks.userData(), &root.UserData());
  EXPECT_EQ(PlayerContext::Stage(), &stage());
  EXPECT_FALSE(hooks.tutorialActive("2"));
  // The hook is asked again after the change, so it must read the current state and not a value
  // kept from wiring.
  tutorial->active = "2";
  EXPECT_TRUE(hooks.tutorialActive("2"));
  EXPECT_FALSE(hooks.tutorialActive("3"));
  EXPECT_FALSE(hooks.premiumPass());
  root.ShopSystem().premiumPass = true;
  EXPECT_TRUE(hooks.premiumPass());
}

TEST(PlayerWiringWithoutRootTest, EverySignalAndQuestionFindsNoGame) {
  BootAndDropAShippedRoot();
  // The booted root made the connections; with none booted, the invocations below could pass
  // through unconnected signals and prove nothing.
  ASSERT_EQ(GameRoot::Instance(), nullptr);
  PlayerSignals::RedDotChanged.Invoke(NotificationCategory::Farm);
  PlayerSignals::RedDotEntryChanged.Invoke(NotificationCategory::HeroOnChange, 1);
  PlayerSignals::RedDotEntryLit.Invoke(NotificationCategory::NewHero, 1);
  PlayerSignals::DailyQuestCounted.Invoke(DailyQuestType::ClearHidden, 1);
  PlayerSignals::DailyQuestsDrawn.Invoke();
  PlayerSignals::CreateUnitQuestSkipped.Invoke(true);
  PlayerSignals::BarracksOpened.Invoke(1);
  PlayerSignals::IdleHeroChecked.Invoke(true);
  PlayerSignals::UnitLineUpgraded.Invoke(205);
  PlayerSignals::DailyProductsShort.Invoke();
  PlayerSignals::TreasureTimerChanged.Invoke([] {});
  PlayerSignals::AnalyticsEvent.Invoke("m_nobody", {});
  auto& hooks = PlayerContext::hooks();
  // The user data hook answers null and the yes-or-no hooks answer false when no root is live, so
  // callers must check userData before use.
  EXPECT_EQ(hooks.userData(), nullptr);
  EXPECT_FALSE(hooks.villageGroundHasRoom());
  EXPECT_FALSE(hooks.subjugationGroundExists());
  EXPECT_FALSE(hooks.subjugationGroundHasRoom());
  EXPECT_FALSE(hooks.tutorialActive("2"));
  EXPECT_FALSE(hooks.premiumPass());
}

TEST(PlayerWiringWithoutRootTest, WiringAgainAddsNoSecondListener) {
  BootAndDropAShippedRoot();
  const int listeners = PlayerSignals::RedDotChanged.listenerCount();
  BootAndDropAShippedRoot();
  EXPECT_EQ(PlayerSignals::RedDotChanged.listenerCount(), listeners);
  // Rules out two equal counts of zero, which would pass without any connection.
  EXPECT_GE(listeners, 1);
}

}  // namespace
