// A subjugation run as the game ships it: a returning player with a full subjugation army and five
// heroes departs from the subjugation page, enters the first island, looks at its first stage, picks
// a buff and fights it, goes on through the result's Next to the second stage's buff choice, skips
// that stage for a ticket, returns to the islands and leaves the run with its rewards summed up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/InGameBattle.h"
#include "battle_screens/ItemSubInfo.h"
#include "battle_screens/ItemSubjugationBuff.h"
#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupBattleResult.h"
#include "battle_screens/PopupGetBuffInfo.h"
#include "battle_screens/PopupGetRewardInfoVictory.h"
#include "battle_screens/PopupStageSubjugation.h"
#include "battle_screens/PopupSubjugationBuff.h"
#include "battle_screens/PopupSubjugationInfo.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/SubjugationStage.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/HUDBottom.h"
#include "screens/PageSubjugation.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ProgressText.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGameHeroSlot.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace {

GameRoot& Root() {
  return *GameRoot::Instance();
}

using Kestovar::testing::ShownScreen;

template <class T>
bool Showing() {
  T* screen = Root().UISystem().GetUI<T>();
  return screen && screen->gameObject().activeInHierarchy();
}

SubjugationData& Party() {
  return *Root().UserData().CurMode->Subjugation();
}

int Tickets() {
  for (const auto& item : Root().UserData().CurMode->ItemData())
    if (item && item->ItemID == PopupSubjugationBuff::kSkipTicket) return item->Count;
  return 0;
}

// The first offered buff row.
ItemSubjugationBuff* FirstOffer(PopupSubjugationBuff& popup) {
  for (const auto& row : popup.instItems)
    if (row && row->gameObject().activeInHierarchy()) return row.get();
  return nullptr;
}

TEST(ShippedSubjugationTest, ARunGoesFromTheIslandsThroughABattleAndASkipBackToTheIslandsAndEnds) {
  const std::string saved = Kestovar::testing::ReturningPlayersSave([](UserDataSystem& user) {
    StageData& stage = *user.CurMode->StageData();
    // The first island opens at era 3.
    stage.EraState->CurrentEra = 3;
    stage.EraState->CurrentEraProperty.Value(3);
    std::vector<int> heroes;
    for (const auto& row : Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->DataList())
      if (heroes.size() < 5) {
        user.SetReward(2, row->idx(), engine::BigInteger(1));
        heroes.push_back(row->idx());
      }
    SubjugationData& party = *user.CurMode->Subjugation();
    party.HeroSlot.Clear();
    party.HeroHp.clear();
    for (int hero : heroes) {
      party.HeroSlot.Add(hero);
      party.HeroHp.push_back(-1);
    }
    party.ClearStage.clear();
    party.UnitList.Clear();
    auto unit = ProjectUtility::GetUnitDataByIndex(1);
    ASSERT_NE(unit, nullptr);
    const int cap = Kestovar::PlayerContext::Define("subjugation_produce_unit_max_vlaue");
    for (int i = 0; i < cap; ++i) party.UnitList.Add(unit->idx());
    user.SetReward(3, PopupSubjugationBuff::kSkipTicket, engine::BigInteger(1));
  });
  GameHarness h(Kestovar::testing::ShippedOptions());
  ASSERT_TRUE(Kestovar::testing::BootFromSave(h, saved));
  HUDBottom* bottom = Kestovar::testing::WaitForTheVillagePage(h);
  ASSERT_NE(bottom, nullptr);

  // The subjugation tab, and its depart button with the army full.
  ASSERT_TRUE(Kestovar::testing::TurnToTab(h, *bottom, 4));
  PageSubjugation* page = bottom->SubjugationUI();
  ASSERT_NE(page, nullptr);
  // The subjugation tutorial's targets on the page.
  TutorialRegister* create = Root().TutorialSystem().GetRegister(TutorialIdent::Subjugation_CreateUnitBtn);
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->Target.get(), &page->createBtn->gameObject());
  TutorialRegister* depart = Root().TutorialSystem().GetRegister(TutorialIdent::Subjugation_IsLandBtn);
  ASSERT_NE(depart, nullptr);
  EXPECT_EQ(depart->Target.get(), &page->subjBtn->gameObject());
  InGameTycoon* village = Root().InGameSystem().GetInGame<InGameTycoon>();
  ASSERT_TRUE(village && village->curInGameStage && village->curInGameStage->barracksSubjEnd);
  TutorialRegister* seat = Root().TutorialSystem().GetRegister(TutorialIdent::Subjugation_HeroSlot);
  ASSERT_NE(seat, nullptr);
  EXPECT_EQ(seat->Target.get(),
            &village->curInGameStage->barracksSubjEnd->heroSlotList.front()->gameObject());
  ASSERT_TRUE(page->subjBtn->gameObject().activeInHierarchy());
  ASSERT_TRUE(h.Tap(*page->subjBtn));
  PopupStageSubjugation* islands = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (islands = ShownScreen<PopupStageSubjugation>()) != nullptr; }, 3));
  EXPECT_TRUE(Party().IsStart.Value());

  // A card for every island.
  EXPECT_GE(islands->listChapter.size(),
            Kestovar::PlayerContext::Table<Kestovar::SubjugationChapter>()->DataList().size());
  // Island 1 is open at era 3 and has just started its progress; island 2 waits for era 5.
  ItemSubInfo& first = *islands->listChapter[0];
  EXPECT_FALSE(first.IsLocked());
  EXPECT_TRUE(islands->listChapter[1]->IsLocked());
  EXPECT_EQ(islands->listChapter[1]->textLock->text().find("empty!!"), std::string::npos);
  EXPECT_EQ(Party().GetNextStageIdx(1), 1);
  ASSERT_TRUE(h.Tap(*first.btnChapterEnter));
  PopupSubjugationInfo* info = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (info = ShownScreen<PopupSubjugationInfo>()) != nullptr; }, 3));
  EXPECT_EQ(Party().CurChapter, 1);
  ASSERT_NE(info->stageData, nullptr);
  EXPECT_EQ(info->stageData->order(), 1);
  EXPECT_GT(info->monsterSp, 0);

  // Its start leads to the buff choice, whose start enters the battle.
  ASSERT_TRUE(h.Tap(*info->startBtn));
  PopupSubjugationBuff* buff = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (buff = ShownScreen<PopupSubjugationBuff>()) != nullptr; }, 3));
  h.StepSeconds(1);
  EXPECT_FALSE(Showing<PopupSubjugationInfo>());
  ItemSubjugationBuff* offer = FirstOffer(*buff);
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(buff->startBtn->interactable());
  ASSERT_TRUE(h.Tap(*offer->toggle));
  ASSERT_TRUE(buff->startBtn->interactable());
  ASSERT_TRUE(h.Tap(*buff->startBtn));

  PageBattle* battlePage = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (battlePage = ShownScreen<PageBattle>()) != nullptr; }, 5));
  EXPECT_TRUE(battlePage->subjugation);
  EXPECT_EQ(battlePage->stageSub, 1);
  PopupBattleResult* result = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (result = ShownScreen<PopupBattleResult>()) != nullptr; }, 180));
  ASSERT_TRUE(result->nextBtn->gameObject().activeInHierarchy()) << "the first stage was lost";
  EXPECT_EQ(Party().GetNextStageIdx(1), 2);
  EXPECT_EQ(Party().ClearedStageList, std::vector<int>{1});

  // Next: the second stage's buff choice, this time skipped for the ticket.
  h.StepSeconds(1);
  ASSERT_TRUE(h.Tap(*result->nextBtn));
  ASSERT_TRUE(h.StepUntil([&] { return ShownScreen<PopupSubjugationBuff>() != nullptr; }, 3));
  EXPECT_EQ(buff->stageIdx, 2);
  EXPECT_FALSE(buff->openAtStart);
  offer = FirstOffer(*buff);
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(h.Tap(*offer->toggle));
  ASSERT_TRUE(buff->skipBtn->gameObject().activeInHierarchy())
      << "player " << buff->playerSp << " against " << buff->enemySp;
  ASSERT_TRUE(h.Tap(*buff->skipBtn));
  PopupGetRewardInfoVictory* rewards = nullptr;
  ASSERT_TRUE(
      h.StepUntil([&] { return (rewards = ShownScreen<PopupGetRewardInfoVictory>()) != nullptr; }, 3));
  EXPECT_EQ(Tickets(), 0);
  EXPECT_EQ(Party().ClearedStageList, (std::vector<int>{1, 2}));
  EXPECT_EQ(Party().GetNextStageIdx(1), 3);

  // Back to the islands: no battle starts behind them, the run and its army go on, and the buff
  // choice waits on stage 3.
  const int army = Party().UnitList.Count();
  ASSERT_GT(army, 0);
  ASSERT_TRUE(h.Tap(*rewards->gotoWorldMapBtn));
  ASSERT_TRUE(h.StepUntil([&] { return ShownScreen<PopupStageSubjugation>() != nullptr; }, 3));
  h.StepSeconds(2);
  EXPECT_FALSE(Showing<PopupSubjugationBuff>());
  EXPECT_FALSE(Showing<PageBattle>());
  EXPECT_EQ(buff->stageIdx, 3);
  EXPECT_TRUE(Party().IsStart.Value());
  EXPECT_EQ(Party().UnitList.Count(), army);
  EXPECT_EQ(Party().ClearedStageList, (std::vector<int>{1, 2}));
  EXPECT_EQ(islands->listChapter[0]->textStage->text->text().find("empty!!"), std::string::npos);
  // Leaving the battle page lists what its battle granted, over the islands, as the result's own way
  // back to the islands does.
  if (auto* granted = ShownScreen<Kestovar::PopupGetRewardInfo>()) {
    ASSERT_TRUE(h.Tap(*granted->closeBtn));
    ASSERT_TRUE(h.StepUntil([&] { return !Showing<Kestovar::PopupGetRewardInfo>(); }, 3));
  }

  // Leaving: with a battle buff in the run the buff list asks first; its exit ends the run and the
  // rewards of both stages are listed.
  ASSERT_TRUE(h.Tap(*islands->backBtn));
  if (!Party().BuffIdxs.empty()) {
    PopupGetBuffInfo* list = nullptr;
    ASSERT_TRUE(h.StepUntil([&] { return (list = ShownScreen<PopupGetBuffInfo>()) != nullptr; }, 3));
    EXPECT_EQ(list->warningObj->GetComponent<engine::ui::Text>()->text(),
              Kestovar::SharedPopups::Text("str_subjugation_exit_warning"));
    ASSERT_TRUE(h.Tap(*list->exitBtn));
  }
  ASSERT_TRUE(h.StepUntil([&] { return ShownScreen<Kestovar::PopupGetRewardInfo>() != nullptr; }, 3));
  EXPECT_FALSE(Party().IsStart.Value());
  EXPECT_TRUE(Party().ClearedStageList.empty());
  EXPECT_TRUE(Party().BuffIdxs.empty());
  EXPECT_EQ(Party().GetNextStageIdx(1), 3);
  h.StepSeconds(2);
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
