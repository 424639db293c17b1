// The subjugation tutorial in the game as it ships: a player in era 3 who has never been to the
// subjugation page opens it, its first show starts "11", and the map is played to its end the way a
// player plays it (conversations and highlighted targets tapped): its army is recruited for free, its
// heroes seated, and its first battle starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/InGameBattle.h"
#include "battle_screens/ItemSubjugationBuff.h"
#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupSubjugationBuff.h"
#include "core/GameRoot.h"
#include "data/player/IUserDataMode.h"
#include "data/player/HeroData.h"
#include "data/player/ItemData.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tests/support/GameHarness.h"
#include "tests/tutorial/ShippedWays.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "tests/tutorial/TutorialMapChecks.h"
#include "tests/tutorial/TutorialMapPlayer.h"
#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "village/InGameAllUnitBuyUI.h"

namespace tuttest {
namespace {

GameRoot& Root() {
  return *GameRoot::Instance();
}

SubjugationData& Record() {
  return *Root().UserData().CurMode->Subjugation();
}

int SkipTickets() {
  for (const auto& item : Root().UserData().CurMode->ItemData())
    if (item && item->ItemID == 401) return item->Count;
  return 0;
}

// The subjugation battle page once its battle has started.
bool SubjugationBattleRuns() {
  PageBattle* page = ShownScreen<PageBattle>();
  return page && page->subjugation && page->ingameBattle && page->ingameBattle->IsStartBattle;
}

// The idents the map's tap steps aimed at, in order.
std::vector<TutorialIdent> Aimed(const TutorialMapPlayer& player) {
  std::vector<TutorialIdent> ids;
  for (const auto& s : player.seen)
    if (s.kind.kind == "ClickWait") ids.push_back(s.kind.id);
  return ids;
}

TEST(TutorialMap11Test, TheFirstVisitRecruitsTheArmySeatsTheHeroesAndStartsTheFirstBattle) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorial11();
  ASSERT_TRUE(game);
  EXPECT_TRUE(Root().TutorialSystem().IsActive("11"));
  // Stages 21 to 24 lie beyond the first chapter group: half of four in skip tickets.
  EXPECT_EQ(SkipTickets(), 2);
  TutorialMapPlayer player(*game);
  bool freeWhileRecruiting = false;
  player.onStep = [&](TutorialEntity& step) {
    if (step.gameObject().name() == "RecruitArmy") freeWhileRecruiting = InGameAllUnitBuyUI::TutorialPrice;
    return false;
  };
  ASSERT_TRUE(player.Play()) << "held at " << (player.seen.empty() ? "" : player.seen.back().name);
  EXPECT_TRUE(player.refusedTaps.empty());
  EXPECT_EQ(Aimed(player),
            (std::vector<TutorialIdent>{
                TutorialIdent::Subjugation_CreateUnitBtn, TutorialIdent::Subjugation_CreateUnitAllBtn,
                TutorialIdent::Subjugation_HeroSlot, TutorialIdent::ItemBattleHero,
                TutorialIdent::Subjugation_IsLandBtn, TutorialIdent::Subjugation_IsLandInfoBtn,
                TutorialIdent::Subjugation_FightBtn, TutorialIdent::Subjugation_StartBtn}));
  for (const auto& s : player.seen) EXPECT_TRUE(s.targetPresent) << s.name;
  EXPECT_TRUE(freeWhileRecruiting);

  // The army was recruited for nothing, up to its room; five heroes stand in its slots.
  EXPECT_GT(Record().UnitList.Count(), 0);
  EXPECT_LE(Record().GetUnitEnoughCount(), 0);
  ASSERT_EQ(Record().HeroSlot.Count(), 5);
  for (int slot = 0; slot < 5; ++slot) EXPECT_NE(Record().HeroSlot[slot], -1) << slot;
  EXPECT_TRUE(Record().IsStart.Value());
  // The first battle of the run starts.
  EXPECT_TRUE(game->StepUntil(SubjugationBattleRuns, 15));
  EXPECT_TRUE(TutorialStateLeft().empty());
  EXPECT_TRUE(Root().TutorialSystem().IsClearTuto("11"));
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

TEST(TutorialMap11Test, TheBuffChoiceTakesThePlayersPickBeforeTheStart) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorial11();
  ASSERT_TRUE(game);
  TutorialMapPlayer player(*game);
  int picked = -1;
  player.onStep = [&](TutorialEntity& step) {
    if (step.gameObject().name() != "StartBattle") return false;
    auto* choice = ShownScreen<PopupSubjugationBuff>();
    EXPECT_NE(choice, nullptr);
    if (!choice) return false;
    // The map lets the rows take the touch; the first offered row is picked.
    for (const auto& ref : choice->instItems)
      if (ItemSubjugationBuff* row = ref.get(); row && row->gameObject().activeInHierarchy() && row->toggle) {
        EXPECT_TRUE(game->Tap(*row->toggle));
        picked = row->BuffIdx;
        break;
      }
    game->Step(2);
    // Then the start the map points at.
    auto* start = dynamic_cast<TutorialEntityClickWait*>(&step);
    auto* pointer =
        start && start->clickobj ? start->clickobj->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    EXPECT_TRUE(pointer && game->Tap(*pointer));
    return true;
  };
  ASSERT_TRUE(player.Play());
  ASSERT_NE(picked, -1);
  EXPECT_TRUE(game->StepUntil(SubjugationBattleRuns, 15));
  // A battle buff joins the run's list; a buff that acts at once (heal, recruits) leaves it empty.
  const auto& buffs = Record().BuffIdxs;
  EXPECT_TRUE(buffs.empty() || buffs.back() == picked);
  EXPECT_TRUE(TutorialStateLeft().empty());
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

// A first session ends with its one grade-1 hero in a village slot, which the subjugation picker does
// not list: the map's own heroes fill the five slots, so the run starts instead of its toast showing
// and the map waiting for the islands. The village keeps its hero.
TEST(TutorialMap11Test, AFirstSessionsHeroesStillStartTheRun) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorial11AfterFirstSession();
  ASSERT_TRUE(game);
  StageData& village = *Root().UserData().CurMode->StageData();
  ASSERT_EQ(village.GetHeroInSlot(10101), 0);
  TutorialMapPlayer player(*game);
  ASSERT_TRUE(player.Play()) << "held at " << (player.seen.empty() ? "" : player.seen.back().name);
  EXPECT_TRUE(player.refusedTaps.empty());
  ASSERT_EQ(Record().HeroSlot.Count(), 5);
  std::vector<int> seated;
  for (int slot = 0; slot < 5; ++slot) {
    const int hero = Record().HeroSlot[slot];
    ASSERT_NE(hero, -1) << slot;
    EXPECT_EQ(village.GetHeroInSlot(hero), -1) << hero;
    seated.push_back(hero);
  }
  std::sort(seated.begin(), seated.end());
  EXPECT_EQ(seated, (std::vector<int>{10201, 10301, 10401, 10501, 10601}));
  EXPECT_EQ(village.GetHeroInSlot(10101), 0);
  EXPECT_TRUE(Record().IsStart.Value());
  EXPECT_TRUE(game->StepUntil(SubjugationBattleRuns, 15));
  EXPECT_TRUE(TutorialStateLeft().empty());
  EXPECT_EQ(game->CountLogs(engine::LogType::Error), 0);
}

// A player who owns the heroes already gets a card for each instead: none is lost or unlocked twice.
TEST(TutorialMap11Test, HeroesAlreadyOwnedGetACard) {
  std::unique_ptr<GameHarness> game = ArriveAtTutorial11();
  ASSERT_TRUE(game);
  StageData& village = *Root().UserData().CurMode->StageData();
  std::map<int, int> before;
  for (int hero : {10201, 10301, 10401, 10501, 10601}) {
    ASSERT_NE(village.GetHero(hero), nullptr);
    ASSERT_FALSE(village.GetHero(hero)->IsLock);
    before[hero] = village.GetHero(hero)->CardCount;
  }
  TutorialMapPlayer player(*game);
  ASSERT_TRUE(player.Play());
  for (const auto& [hero, cards] : before) EXPECT_EQ(village.GetHero(hero)->CardCount, cards + 1) << hero;
}

}  // namespace
}  // namespace tuttest
