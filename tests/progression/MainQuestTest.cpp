/*
 * Follows the main quest chain from game events through counters to queued toasts and claims. A
 * test first fills the tables with Basic (a kind and its variant) and Quest (order, era, kind,
 * target), then calls Create to bind the current quest to the player's state, and afterwards
 * changes that state. Variant 1 measures progress in one counter that restarts with the quest;
 * variant 2 uses a counter per kind that keeps accumulating. Most kinds count only while the gate
 * is open, which takes both the quest's era and the opened upgrades. Rows and starting values must
 * be in place before Create, because binding reads them.
 */
#include <gtest/gtest.h>

#include "data/player/StageClearData.h"
#include "tests/progression/QuestFixture.h"

using engine::BigInteger;

namespace {

class MainQuestTest : public QuestFixture {
 protected:
  // The counter the current quest is measured by in that variant (1 restarted, 2 accumulated).
  BigInteger Counter(QuestType type, int variant) { return variant == 1 ? Own() : Acc(type); }
};

// While the gate is closed nothing counts, and the gold gained meanwhile is counted as one net gain
// at the first gold change after it opens, in both variants of the counter.
TEST_F(MainQuestTest, AClosedGateCountsNothingAndTheNetGoldGainFollowsItsOpening) {
  // Gold goes 100, 300, 250 behind the closed gate and 260 after it opens. Measured from the 100
  // present at binding, the gain is 160, not the 10 of the last step and not the 200 of the first.
  struct Case {
    const char* name;
    int variant;
    bool closedByEra;
  } cases[] = {{"restarted, era not reached", 1, true},
               {"accumulated, era not reached", 2, true},
               {"restarted, upgrades not open", 1, false},
               {"accumulated, upgrades not open", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so tables, tutorial record, counters and units are reset by
    // hand. The fixture's pointer and the singleton are replaced together to keep both on the same
    // tables.
    tables = std::make_shared<Kestovar::Tables>();
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
    user().Tutorial.clear();
    quest().QuestValues.clear();
    // The restarted counter is held apart from QuestValues, so clearing that map does not reset
    // it.
    quest().NoneAccQuestValue.Value(BigInteger(0));
    stage().UnitList.Clear();
    Basic(QuestType::MoneyGet, c.variant);
    Basic(QuestType::CreateUnit, 2);
    Quest(1, 2, QuestType::MoneyGet, 1000);
    // The quest asks for era 2. Era 1 closes the gate by era; otherwise the era is reached and
    // only the upgrades are left closed.
    Era(c.closedByEra ? 1 : 2);
    if (c.closedByEra) OpenMainGate();
    // Set before Create, this amount becomes the baseline for the gain.
    Money(100);
    quests().Create();
    Money(300);
    Money(250);
    AddUnits(2);
    EXPECT_EQ(Counter(QuestType::MoneyGet, c.variant), BigInteger(0));
    EXPECT_EQ(Acc(QuestType::CreateUnit), BigInteger(0)) << "no type counts while the current quest waits";
    if (c.closedByEra)
      Era(2);
    else
      OpenMainGate();
    // Opening the gate adds nothing by itself; the gain is booked by the next change of gold.
    EXPECT_EQ(Counter(QuestType::MoneyGet, c.variant), BigInteger(0));
    Money(260);
    EXPECT_EQ(Counter(QuestType::MoneyGet, c.variant), BigInteger(160));
    // Unlike gold, the two units added behind the gate are not made up for, so the counter reads 1
    // and not 3.
    AddUnits(1);
    EXPECT_EQ(Acc(QuestType::CreateUnit), BigInteger(1));
  }
}

// The amount goes 100, 40, 70, 50. The rise from 40 to 70 gives 30 gained, and the falls of 60 and
// 20 give 80 used; neither direction offsets the other.
TEST_F(MainQuestTest, GainsAndSpendsCountTheirOwnDirection) {
  struct Case {
    QuestType type;
    // With both flags false the case drives gems.
    bool gold, energy;
    int expected;
  } cases[] = {{QuestType::MoneyGet, true, false, 30},  {QuestType::MoneyUse, true, false, 80},
               {QuestType::EnergyGet, false, true, 30}, {QuestType::EnergyUse, false, true, 80},
               {QuestType::GemGet, false, false, 30},   {QuestType::GemUse, false, false, 80}};
  OpenMainGate();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    tables = std::make_shared<Kestovar::Tables>();
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
    quest().QuestValues.clear();
    Basic(c.type, 2);
    Quest(1, 1, c.type, 1000);
    auto set = [&](int v) {
      if (c.gold)
        Money(v);
      else if (c.energy)
        mode().Material().Value(v);
      else
        Gems(v);
    };
    set(100);
    quests().Create();
    for (int v : {40, 70, 50}) set(v);
    EXPECT_EQ(Acc(c.type), BigInteger(c.expected));
  }
}

TEST_F(MainQuestTest, AHeroDrawCountsForACurrentGachaQuestThroughTheClosedGate) {
  Basic(QuestType::HeroGacha, 1);
  Quest(1, 3, QuestType::HeroGacha, 5);
  quests().Create();
  ASSERT_FALSE(quests().IsQuestRunning());
  // Draws count whatever the last argument is, giving 2. The hero upgrade on the third call is of
  // another kind and stays out.
  quests().AddActiveQuestValue(QuestType::HeroGacha, 1, false);
  quests().AddActiveQuestValue(QuestType::HeroGacha, 1, true);
  quests().AddActiveQuestValue(QuestType::HeroUpgrade, 1, false);
  EXPECT_EQ(Own(), BigInteger(2));
}

// A watched advertisement needs the quest's era only, not the opened upgrades.
TEST_F(MainQuestTest, AWatchedAdvertisementCountsOnceTheQuestsEraIsReached) {
  for (int variant : {1, 2}) {
    SCOPED_TRACE(variant);
    tables = std::make_shared<Kestovar::Tables>();
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
    quest().QuestValues.clear();
    quest().NoneAccQuestValue.Value(BigInteger(0));
    // Era 1 is below the quest's era 2, so the first advertisement is lost and not added later:
    // after the second one the counter is 1.
    Era(1);
    Basic(QuestType::WatchAds, variant);
    Quest(1, 2, QuestType::WatchAds, 3);
    quests().Create();
    quests().AddRewardAdsCount();
    EXPECT_EQ(Counter(QuestType::WatchAds, variant), BigInteger(0));
    Era(2);
    quests().AddRewardAdsCount();
    EXPECT_EQ(Counter(QuestType::WatchAds, variant), BigInteger(1));
  }
}

TEST_F(MainQuestTest, AQuestCompleteWhenItBecomesCurrentIsAnnouncedAtEveryBinding) {
  Basic(QuestType::CreateUnit, 2);
  Quest(1, 1, QuestType::CreateUnit, 2);
  // The accumulated counter stands at 5 before the quest is bound, already beyond its target of 2,
  // so binding itself queues the toast.
  quest().GetAccQV(1).Value(BigInteger(5));
  quests().Create();
  ASSERT_EQ(quests().notiQueue.size(), 1u);
  const auto& noti = quests().notiQueue.front();
  EXPECT_EQ(noti.titleKey, "title_1");
  EXPECT_EQ(noti.prevValue, BigInteger(5));
  EXPECT_EQ(noti.maxValue, BigInteger(2));
  // The toast carries the variant given to Basic, 2 here.
  EXPECT_EQ(noti.type, 2);
  // Binding again does not remember the earlier toast and queues a second one.
  quests().Create();
  EXPECT_EQ(quests().notiQueue.size(), 2u);
}

TEST_F(MainQuestTest, ACrossingQueuesOneToastEvenAfterTheRecordIsBoundAgain) {
  OpenMainGate();
  Basic(QuestType::CreateUnit, 1);
  Quest(1, 1, QuestType::CreateUnit, 3);
  quests().Create();
  // The second binding must replace the first. If both stayed subscribed, two units would count as
  // four and cross the target of 3 too early.
  quests().Create();
  AddUnits(2);
  EXPECT_TRUE(Toasts().empty());
  AddUnits(1);
  ASSERT_EQ(Toasts(), std::vector<std::string>{"title_1"});
  // prevValue is the count before the crossing step: the third unit moves it from 2 to 3. Going on
  // from 3 to 6 crosses nothing and queues nothing.
  EXPECT_EQ(quests().notiQueue.front().prevValue, BigInteger(2));
  EXPECT_EQ(quests().notiQueue.front().type, 1);
  AddUnits(3);
  EXPECT_EQ(Toasts().size(), 1u);
  EXPECT_EQ(Own(), BigInteger(6));
}

TEST_F(MainQuestTest, PastTheLastQuestNothingCountsAndNothingIsAnnounced) {
  OpenMainGate();
  Basic(QuestType::CreateUnit, 2);
  Basic(QuestType::WatchAds, 2);
  Quest(1, 1, QuestType::CreateUnit, 1);
  quests().Create();
  // Moving past the only quest clears curQuestTd at once, without another Create. Every later
  // call, including a new binding, has to cope with having no current quest.
  quest().NextQuest();
  EXPECT_EQ(quests().curQuestTd, nullptr);
  EXPECT_FALSE(quests().IsQuestRunning());
  AddUnits(3);
  quests().AddActiveQuestValue(QuestType::CreateUnit, 1, false);
  quests().AddRewardAdsCount();
  quests().Create();
  EXPECT_EQ(Acc(QuestType::CreateUnit), BigInteger(0));
  EXPECT_EQ(Acc(QuestType::WatchAds), BigInteger(0));
  EXPECT_TRUE(Toasts().empty());
}

// A quest whose kind has no basic row is reported; it counts nothing and is never announced, even
// with a target it has already reached, and the chain does not stop at it.
TEST_F(MainQuestTest, AQuestWithoutItsBasicRowIsReportedAndCountsNothing) {
  OpenMainGate();
  Basic(QuestType::CreateUnit, 2);
  // The target of 0 is met from the start, so only the absent basic row keeps this quest from
  // being announced.
  Quest(1, 1, QuestType::HeroGacha, 0);
  quests().Create();
  EXPECT_GE(log.Count(engine::LogType::Error), 1);
  quests().AddActiveQuestValue(QuestType::HeroGacha, 1, false);
  EXPECT_EQ(Acc(QuestType::HeroGacha), BigInteger(0));
  EXPECT_EQ(Own(), BigInteger(0));
  EXPECT_TRUE(Toasts().empty());
  AddUnits(1);
  EXPECT_EQ(Acc(QuestType::CreateUnit), BigInteger(1)) << "the other kinds still count";
  // The claim compares progress 0 with target 0 and succeeds; the order moves to 2 even though the
  // table has no second quest.
  EXPECT_TRUE(quests().ClaimQuest(1)) << "a reached target still moves the chain on";
  EXPECT_EQ(quest().CurQuestOrder, 2);
}

// Levels start at 1, so levels 3, 4 and 5 stand for 2, 3 and 4 upgrades. Melee alone gives 2, with
// ranged 5, with tanker 6, and all three give 9.
TEST_F(MainQuestTest, TheAccumulatedUnitUpgradesCountALineOnlyOnceItsBarracksIsOpen) {
  struct Case {
    bool ranged, tanker;
    int expected;
  } cases[] = {{false, false, 2}, {true, false, 5}, {false, true, 6}, {true, true, 9}};
  OpenMainGate();
  Basic(QuestType::UpgradeUnit, 2);
  Quest(1, 1, QuestType::UpgradeUnit, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ranged) + std::to_string(c.tanker));
    Barracks(1, true);
    Barracks(2, c.ranged);
    Barracks(3, c.tanker);
    Levels(3, 4, 5);
    quests().Create();
    EXPECT_EQ(Acc(QuestType::UpgradeUnit), BigInteger(c.expected));
    // Melee goes from 3 to 4, which adds exactly one more upgrade in each case.
    stage().UpgradeData->meleeLevelProperty.Value(4);
    EXPECT_EQ(Acc(QuestType::UpgradeUnit), BigInteger(c.expected + 1));
    // Puts the lines back to level 1 before the next case changes the barracks.
    Levels(1, 1, 1);
  }
}

TEST_F(MainQuestTest, ARestartedQuestCountsOnlyTheLevelsGainedWhileItIsCurrent) {
  OpenMainGate();
  Basic(QuestType::UpgradeUnit, 1);
  Quest(1, 1, QuestType::UpgradeUnit, 10);
  Barracks(2, false);
  Levels(3, 3, 3);
  quests().Create();
  // The levels held at binding are the baseline for a restarted quest. Afterwards melee gains 1 (3
  // to 4) and tanker gains 2 (3 to 5), together 3.
  EXPECT_EQ(Own(), BigInteger(0));
  stage().UpgradeData->meleeLevelProperty.Value(4);
  stage().UpgradeData->tankerLevelProperty.Value(5);
  EXPECT_EQ(Own(), BigInteger(3)) << "every line counts, open or not";
}

TEST_F(MainQuestTest, HeroesThatJoinAfterTheBindingAreObservedFromTheNextOneOn) {
  OpenMainGate();
  Basic(QuestType::HeroUpgrade, 2);
  Quest(1, 1, QuestType::HeroUpgrade, 10);
  auto first = Hero(10101, 2);
  quests().Create();
  // A hero at level 2 counts as one upgrade.
  EXPECT_EQ(Acc(QuestType::HeroUpgrade), BigInteger(1));
  auto late = Hero(10102, 1);
  // The new hero's three levels go unseen, as it was not there at binding. The next Create takes
  // the total from the levels, 1 + 3 = 4, and subscribes to it, so level 5 then counts at once.
  late->LevelProperty.Value(4);
  EXPECT_EQ(Acc(QuestType::HeroUpgrade), BigInteger(1));
  quests().Create();
  EXPECT_EQ(Acc(QuestType::HeroUpgrade), BigInteger(4));
  late->LevelProperty.Value(5);
  EXPECT_EQ(Acc(QuestType::HeroUpgrade), BigInteger(5));
}

TEST_F(MainQuestTest, EachBindingInAnEraAboveTheThresholdAddsOneToTheEraCounters) {
  OpenMainGate();
  for (QuestType t : {QuestType::Era2Upgrade, QuestType::Era3Upgrade, QuestType::Era4Upgrade}) Basic(t, 2);
  Quest(1, 1, QuestType::Era2Upgrade, 1);
  Era(3);
  // These counters count bindings, not eras gained: in era 3 two calls of Create give 2 for the
  // second and third era's kinds and nothing for the fourth's.
  quests().Create();
  quests().Create();
  EXPECT_EQ(Acc(QuestType::Era2Upgrade), BigInteger(2));
  EXPECT_EQ(Acc(QuestType::Era3Upgrade), BigInteger(2));
  EXPECT_EQ(Acc(QuestType::Era4Upgrade), BigInteger(0));
  // Changing the era binds again on its own, adding one more to the second era's counter and the
  // first to the fourth's.
  Era(4);
  EXPECT_EQ(Acc(QuestType::Era2Upgrade), BigInteger(3));
  EXPECT_EQ(Acc(QuestType::Era4Upgrade), BigInteger(1));
}

TEST_F(MainQuestTest, ANewStageRecordedBehindTheClosedGateZeroesTheStageCounterUntilTheNextOne) {
  OpenMainGate();
  Basic(QuestType::StageClear, 2);
  Quest(1, 2, QuestType::StageClear, 2);
  for (int n = 1; n <= 3; ++n)
    stage().stageState.Add({n, -1}, std::make_shared<StageClearData>(n, -1, true, 0));
  Era(2);
  quests().Create();
  // Binding counts the three cleared stages, which passes the target of 2 and gives the first
  // toast.
  EXPECT_EQ(Acc(QuestType::StageClear), BigInteger(3));
  EXPECT_EQ(Toasts().size(), 1u);
  Era(1);
  // Era 1 closes the gate, and recording a stage then drops the count from 3 to 0 instead of
  // leaving it.
  stage().AddStageData({4, -1});
  EXPECT_EQ(Acc(QuestType::StageClear), BigInteger(0));
  Era(2);
  // With the gate open the count is taken anew and is 3, not 5: stages 4 and 5 are recorded but
  // not counted as cleared. Going from 0 to 3 crosses the target once more, hence the second
  // toast.
  stage().AddStageData({5, -1});
  EXPECT_EQ(Acc(QuestType::StageClear), BigInteger(3));
  EXPECT_EQ(Toasts().size(), 2u) << "the quest is announced again";
}

TEST_F(MainQuestTest, AStageClearIsCountedWhenItHappens) {
  OpenMainGate();
  Basic(QuestType::StageClear, 2);
  Quest(1, 1, QuestType::StageClear, 1);
  quests().Create();
  // Entering a stage makes no progress; only the clear brings the count to the target of 1.
  stage().StageEnter(1, 1, -1);
  EXPECT_TRUE(Toasts().empty());
  stage().StageClear(1, -1, true);
  EXPECT_EQ(Acc(QuestType::StageClear), BigInteger(1));
  EXPECT_EQ(Toasts().size(), 1u);
}

}  // namespace

namespace {

TEST_F(MainQuestTest, TheQuestAClaimMovesToIsAnnouncedAtOnceWhenItIsCompleteAlready) {
  OpenMainGate();
  Basic(QuestType::CreateUnit, 2);
  Basic(QuestType::StageClear, 1);
  Quest(1, 1, QuestType::CreateUnit, 1);
  Quest(2, 1, QuestType::CreateUnit, 2);
  Quest(3, 1, QuestType::StageClear, 1);
  stage().stageState.Add({1, -1}, std::make_shared<StageClearData>(1, -1, true, 0));
  // Three units already satisfy the first two quests, with targets 1 and 2. Create announces the
  // first, and claiming it announces the second.
  quest().GetAccQV(1).Value(BigInteger(3));
  quests().Create();
  ASSERT_EQ(Toasts().size(), 1u);
  ASSERT_TRUE(quests().ClaimQuest(1));
  EXPECT_EQ(Toasts().size(), 2u) << "the accumulated counter has passed the next target";
  ASSERT_TRUE(quests().ClaimQuest(2));
  ASSERT_EQ(Toasts().size(), 3u) << "the restarted stage counter counts the stages cleared before";
  // The title does not follow the quest's position in the chain: the third quest carries title_2.
  EXPECT_EQ(quests().notiQueue.back().titleKey, "title_2");
  EXPECT_EQ(Own(), BigInteger(1));
}

}  // namespace
