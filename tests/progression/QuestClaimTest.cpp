/*
 * Checks that claiming a main quest pays at once and that the icons flying afterwards are only for
 * show. The fixture replaces the root's flight launcher with a recorder, so a test sees when each
 * icon leaves and decides itself when it lands by calling the stored landing. A test writes its
 * quest rows, sets the counter with Reached, calls Create to pick up the current quest and then
 * claims by order. The last test adds the HUD to see what a landing changes there.
 */
#include <gtest/gtest.h>

#include "data/player/HeroData.h"
#include "data/player/ItemData.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "screens/HUDLeft.h"
#include "screens/HUDPassComponent.h"
#include "screens/HUDQuest.h"
#include "tests/progression/QuestBed.h"

using engine::BigInteger;

namespace {

class QuestClaimTest : public questbed::QuestBed {
 protected:
  // One launched icon with the engine time of its launch; landing is kept uncalled until a test
  // runs it.
  struct Flight {
    int type, idx;
    BigInteger value;
    double at;
    std::function<void()> landing;
  };

  QuestClaimTest() {
    Basic(QuestType::CreateUnit, 2);
    root->goodsFlightLauncher = [this](const GameRoot::GoodsFlight& f) {
      flights.push_back({f.type, f.idx, f.value, engine::Time::time(), f.landing});
    };
    // Hero rewards have type 2 and name the hero by id in reward_value. The idx beside it does not
    // choose the hero: it is 0 in one test and 7 in another, and both unlock 10101.
    auto hero =
        std::make_shared<HeroData>(10101, 1, 0, 0, 0, true, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    stage().HeroState[10101] = hero;
  }
  // Sets the accumulated count outright instead of adding to it, so calls do not build on each
  // other.
  void Reached(int value) {
    quest().GetAccQV(static_cast<int>(QuestType::CreateUnit)).Value(BigInteger(value));
  }
  // The quest coin is the item with ID 2. A player who never got one may have no such entry, which
  // counts as 0.
  int QuestCoins() {
    for (const auto& item : mode().ItemData())
      if (item && item->ItemID == 2) return item->Count;
    return 0;
  }

  std::vector<Flight> flights;
};

TEST_F(QuestClaimTest, TheClaimGrantsEverythingAtOnceAndFliesTheIconsAFifthOfASecondApart) {
  // Read by column: 10 gems (1, 3), hero 10101 (2, 0) and 20 energy (1, 2). The hero sits in the
  // middle to show that it takes no place among the flights.
  Quest(1, QuestType::CreateUnit, 2, {1, 2, 1}, {3, 0, 2}, {10, 10101, 20});
  Quest(2, QuestType::CreateUnit, 4);
  Reached(2);
  quests().Create();
  const int gems = user().Cash.Value();
  const int energy = mode().Material().Value();
  const double start = engine::Time::time();

  ASSERT_TRUE(quests().ClaimQuest(1));
  // Granted inside the claim: a quit before the icons land loses nothing.
  EXPECT_EQ(user().Cash.Value(), gems + 10);
  EXPECT_EQ(mode().Material().Value(), energy + 20);
  EXPECT_EQ(QuestCoins(), 1);
  EXPECT_FALSE(stage().GetHero(10101)->IsLock) << "the hero of reward_value got its card";
  EXPECT_TRUE(user().saving) << "a deferred save is asked for";
  EXPECT_EQ(sound->Count("ui_vorel_reward_btn"), 1);
  EXPECT_EQ(stage().EraState->QuestClearCount, 1);
  EXPECT_EQ(quest().CurQuestOrder, 2);
  EXPECT_EQ(quest().NoneAccQuestValue.Value(), BigInteger(0));
  EXPECT_EQ(quests().curQuestTd->quest_order(), 2);

  // The last of the three icons leaves 0.4 seconds after the claim, so one second covers them all.
  h.StepSeconds(1);
  ASSERT_EQ(flights.size(), 3u);
  // The two goods fly in the order of the row, the hero is left out, and the quest coin, which the
  // row does not list, comes last as type 3, idx 2.
  const int types[] = {1, 1, 3}, idxs[] = {3, 2, 2}, values[] = {10, 20, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(flights[i].type, types[i]);
    EXPECT_EQ(flights[i].idx, idxs[i]);
    EXPECT_EQ(flights[i].value, BigInteger(values[i]));
    // Launches are expected at 0, 0.2 and 0.4 seconds; the tolerance allows for routines that only
    // wake on a frame.
    EXPECT_NEAR(flights[i].at - start, 0.2 * i, 0.03);
  }
  for (auto& f : flights) f.landing();
  EXPECT_EQ(user().Cash.Value(), gems + 10) << "a landing grants nothing again";
  EXPECT_EQ(QuestCoins(), 1);
}

// With no goods in the row, the coin, the flights and the sound all drop out, yet the quest still
// counts as claimed: the order moves to 2 and a save is asked for. That save cannot be a side
// effect of granting goods here.
TEST_F(QuestClaimTest, HeroRewardsAloneComeWithoutACoinAFlightOrASound) {
  Quest(1, QuestType::CreateUnit, 1, {2}, {7}, {10101});
  Reached(1);
  quests().Create();
  ASSERT_TRUE(quests().ClaimQuest(1));
  h.StepSeconds(1);
  EXPECT_FALSE(stage().GetHero(10101)->IsLock);
  EXPECT_TRUE(flights.empty());
  EXPECT_EQ(QuestCoins(), 0);
  EXPECT_TRUE(sound->played.empty());
  EXPECT_EQ(quest().CurQuestOrder, 2);
  EXPECT_TRUE(user().saving) << "the claim asks for its own save";
}

// A second tap on a claim button, a quest still short of its target or a finished chain claims
// nothing and skips nothing.
TEST_F(QuestClaimTest, OnlyTheCurrentCompleteQuestCanBeClaimed) {
  Quest(1, QuestType::CreateUnit, 2, {1}, {3}, {10});
  Quest(2, QuestType::CreateUnit, 5, {1}, {3}, {10});
  // Each case fails for one reason alone: 1 of 2 is too little, order 2 has its 5 of 5 but quest 1
  // is still current, and order 9 has no row.
  struct Case {
    const char* name;
    int reached, order;
  } cases[] = {{"short of its target", 1, 1}, {"not the current one", 5, 2}, {"no such quest", 5, 9}};
  quests().Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reached(c.reached);
    user().saving = false;
    const int gems = user().Cash.Value();
    EXPECT_FALSE(quests().ClaimQuest(c.order));
    EXPECT_EQ(quest().CurQuestOrder, 1);
    EXPECT_EQ(user().Cash.Value(), gems);
    EXPECT_EQ(stage().EraState->QuestClearCount, 0);
    EXPECT_FALSE(user().saving);
  }
  // The count is accumulated and a claim does not use it up, so 5 completes quest 1 with its
  // target of 2 and then quest 2 with its target of 5.
  Reached(5);
  EXPECT_TRUE(quests().ClaimQuest(1));
  EXPECT_FALSE(quests().ClaimQuest(1)) << "the second tap";
  EXPECT_EQ(quest().CurQuestOrder, 2);
  EXPECT_EQ(stage().EraState->QuestClearCount, 1);
  EXPECT_TRUE(quests().ClaimQuest(2));
  EXPECT_FALSE(quests().ClaimQuest(3)) << "past the last quest";
  // The order steps past the last row, from 2 to 3, and stays there when the claim of 3 is
  // refused.
  EXPECT_EQ(quest().CurQuestOrder, 3);
  EXPECT_TRUE(sound->Count("ui_vorel_reward_btn") == 2);
}

}  // namespace

namespace {

class QuestClaimPassTest : public QuestClaimTest {};

// Each icon that lands moves the HUD's pass bar to the cleared count, which the claim raised.
TEST_F(QuestClaimPassTest, EachLandingIconMovesThePassBar) {
  ui().OpenUI<HUDQuest>([](HUDQuest& q) { q.Init(); });
  HUDLeft* left = nullptr;
  // The left HUD and its pass part are not there as soon as the quest HUD is opened, so the test
  // steps for up to two seconds until both exist.
  ASSERT_TRUE(h.StepUntil([&] { return (left = ui().GetUI<HUDLeft>()) && left->PassComp(); }, 2));
  engine::ui::Slider* bar = left->PassComp()->passLevelSlider.get();
  ASSERT_NE(bar, nullptr);
  // With room for 3, a bar at 1 shows the cleared count itself and not merely a full bar.
  bar->maxValue(3);
  Quest(1, QuestType::CreateUnit, 1, {1}, {3}, {10});
  Reached(1);
  quests().Create();
  ASSERT_TRUE(quests().ClaimQuest(1));
  h.StepSeconds(1);
  // One flight for the gems and one for the quest coin.
  ASSERT_EQ(flights.size(), 2u);
  EXPECT_EQ(bar->value(), 0) << "nothing has landed yet";
  flights[0].landing();
  // The bar is read after a second, which gives its movement time to end.
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(bar->value(), 1);
}

}  // namespace
