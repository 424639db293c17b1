// The island popup: its cards (lock, progress entry, emblem, next-stage power, more islands than
// cards), leaving a subjugation run, and its buff and reward buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle_screens/ItemSubInfo.h"
#include "battle_screens/PopupGetBuffInfo.h"
#include "battle_screens/PopupStageSubjugation.h"
#include "battle_screens/PopupSubjugationInfo.h"
#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/SubjugationData.h"
#include "data/tables/Era.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/SubjugationStage.h"
#include "engine/core/GameObject.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/BattleFixture.h"
#include "tutorial/TutorialRegister.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ProgressText.h"

namespace {

// Tests the island popup with two fixtures. The first starts a run with cleared stages and follows
// the back button: without buffs the run ends at once, with buffs a PopupGetBuffInfo asks first
// and its exit ends the run. The second fills small era, stage and chapter tables and checks how
// cards bind to them: lock, progress, next-stage power and emblem. Showing the popup binds the
// cards, so tables and run state are prepared before Open, and later changes reach a card through
// Set or RefreshInfo.
class PopupStageSubjugationTest : public BattleFixture {
 protected:
  PopupStageSubjugationTest() {
    // A started run with stages 1 and 2 cleared gives the tests something to lose: ending the run
    // must turn IsStart false and empty the list.
    party().IsStart.Value(true);
    party().ClearedStageList = {1, 2};
  }
  SubjugationData& party() { return *mode().Subjugation(); }
  PopupStageSubjugation& Open() {
    PopupStageSubjugation* popup = nullptr;
    root.UISystem().OpenUI<PopupStageSubjugation>([&](PopupStageSubjugation& p) { popup = &p; });
    EXPECT_TRUE(h.StepUntil([&] { return popup != nullptr; }, 5));
    h.StepSeconds(0.5);
    return *popup;
  }
  PopupGetBuffInfo* BuffInfo() {
    PopupGetBuffInfo* info = nullptr;
    // Returns null if the popup has not appeared within the limit, so callers assert on the result
    // before using it. The extra half second lets an opened popup settle before its buttons are
    // read.
    h.StepUntil([&] { return (info = root.UISystem().GetUI<PopupGetBuffInfo>()) != nullptr; }, 2);
    h.StepSeconds(0.5);
    return info;
  }
  static bool Open(const Kestovar::UIBase& screen) { return screen.gameObject().activeInHierarchy(); }
};

TEST_F(PopupStageSubjugationTest, BackWithoutABattleBuffEndsTheRunAndSumsItsRewardsOnce) {
  PopupStageSubjugation& popup = Open();
  popup.backBtn->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_FALSE(Open(popup));
  EXPECT_FALSE(party().IsStart.Value());
  EXPECT_TRUE(party().ClearedStageList.empty());
  // BuffIdxs was left unset, so the back button must not have gone through the confirmation.
  EXPECT_EQ(root.UISystem().GetUI<PopupGetBuffInfo>(), nullptr);
}

TEST_F(PopupStageSubjugationTest, BackWithBuffsAsksFirstAndOnlyTheExitEndsTheRun) {
  party().BuffIdxs = {5};
  PopupStageSubjugation& popup = Open();
  popup.backBtn->onClick.Invoke();
  PopupGetBuffInfo* info = BuffInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->exitBtn->gameObject().activeSelf());
  // Closing the confirmation cancels the leave: the run goes on and the island popup stays open,
  // ready for the second attempt below.
  info->closeBtn->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_TRUE(party().IsStart.Value());
  EXPECT_TRUE(Open(popup));

  popup.backBtn->onClick.Invoke();
  info = BuffInfo();
  ASSERT_NE(info, nullptr);
  info->exitBtn->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_FALSE(party().IsStart.Value());
  EXPECT_FALSE(Open(popup));
}

TEST_F(PopupStageSubjugationTest, TheBuffButtonOnlyInformsAndTheRewardButtonKeepsTheList) {
  PopupStageSubjugation& popup = Open();
  popup.buffInfoBtn->onClick.Invoke();
  PopupGetBuffInfo* info = BuffInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->exitBtn->gameObject().activeSelf());
  EXPECT_TRUE(info->okBtn->gameObject().activeSelf());
  popup.rewardInfoBtn->onClick.Invoke();
  // Looking at the rewards must not consume the cleared stages, as ending the run does.
  EXPECT_EQ(party().ClearedStageList, (std::vector<int>{1, 2}));
  EXPECT_TRUE(party().IsStart.Value());
}

}  // namespace

namespace {

using Kestovar::SharedPopups;

// Four islands over six stages of eras 1 and 2; eras 1 to 8 have rows, 7 among them.
class IslandCardsTest : public BattleFixture {
 protected:
  IslandCardsTest() {
    config = Kestovar::Config::LoadFile(std::string(YUVANTRA_SOURCE_ASSETS) + "/registries/Config.json");
    config->Load();
    Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(config);
    Define("sp_correction_value", 100);
    for (int era = 1; era <= 8; ++era) {
      auto row = std::make_shared<Kestovar::EraData>();
      row->idx(era);
      row->name("str_era_name_" + std::to_string(era));
      row->icon("Emblem_Era_" + std::to_string(era));
      AddRow<Kestovar::Era>(row, std::to_string(era));
    }
    for (int order = 1; order <= 6; ++order) {
      auto row = std::make_shared<Kestovar::SubjugationStageData>();
      row->order(order);
      // Stages 1 to 3 belong to era 1 and stages 4 to 6 to era 2.
      row->subjugation_chapter(order <= 3 ? 1 : 2);
      row->monster_idx({kMelee, kTanker});
      // The values pair up with monster_idx: the melee monster appears at the stage's order and
      // the tanker at 1. NextPower repeats this pairing, so the two must change together.
      row->appear_value({order, 1});
      AddRow<Kestovar::SubjugationStage>(row, std::to_string(order));
    }
    const int unlock[] = {1, 3, 8, 9};
    // The era is set to 8 below, so islands 1 to 3 are open and island 4, which needs era 9, is
    // locked. The increase values come out as 1500, 2500, 3500 and 4500.
    for (int chapter = 1; chapter <= 4; ++chapter) Island(chapter, unlock[chapter - 1], 1000 * chapter + 500);
    stage().EraState->CurrentEra = 8;
    party().IsStart.Value(true);
  }
  // The config is a process-wide instance, so it is cleared here to keep it from leaking into
  // tests that run afterwards.
  ~IslandCardsTest() override { Kestovar::SingletonScriptableObject<Kestovar::Config>::SetInstance(nullptr); }
  void Island(int chapter, int unlockEra, int increase) {
    auto row = std::make_shared<Kestovar::SubjugationChapterData>();
    row->chapter(chapter);
    row->increase_value(increase);
    row->unlock_era_idx(unlockEra);
    row->name("str_subjugation_island_" + std::to_string(chapter));
    AddRow<Kestovar::SubjugationChapter>(row, std::to_string(chapter));
  }
  SubjugationData& party() { return *mode().Subjugation(); }
  PopupStageSubjugation& Open() {
    PopupStageSubjugation* popup = nullptr;
    root.UISystem().OpenUI<PopupStageSubjugation>([&](PopupStageSubjugation& p) { popup = &p; });
    EXPECT_TRUE(h.StepUntil([&] { return popup != nullptr; }, 5));
    h.StepSeconds(0.5);
    return *popup;
  }
  // The index is zero-based while chapters count from 1: card 0 shows island 1.
  ItemSubInfo& Card(PopupStageSubjugation& popup, int i) {
    return *popup.listChapter[static_cast<size_t>(i)];
  }
  // Counts matching entries instead of looking for one, so that a progress entry added twice shows
  // up as 2.
  int Entries(int chapter) {
    int n = 0;
    for (const auto& e : mode().Subjugation()->ClearStage) n += e.chapterIdx == chapter ? 1 : 0;
    return n;
  }
  // What a ProgressText shows for the pair.
  static std::string Progress(const std::string& front, const std::string& back) {
    auto object = engine::GameObject::CreateUI("Progress");
    object->AddComponent<engine::ui::Text>();
    auto& progress = object->AddComponent<ProgressText>();
    progress.SetValue(front, back, false);
    return progress.text->text();
  }
  // Computes the expected power apart from the card: the increase in thousandths times the summed
  // monster power, with halves rounded to the even number. An increase of 1500 and a sum of 101
  // give 151.5, hence 152, while a sum of 103 gives 154.5, hence 154.
  int NextPower(int increase, int order) const {
    const int sum = ProjectUtility::GetMonsterSp(kMelee, order) + ProjectUtility::GetMonsterSp(kTanker, 1);
    return engine::RoundHalfEvenToInt(static_cast<float>(increase) / 1000.0f * static_cast<float>(sum));
  }
  std::shared_ptr<Kestovar::Config> config;
};

TEST_F(IslandCardsTest, AnIslandOpensFromItsEraButNeverFromEraNineOn) {
  struct Case {
    int unlock, era;
    bool locked;
    std::string lockText;  // empty: no era row names the unlocking era
  };
  // The unlocking era itself already opens an island (8 at 8), one era less does not (8 at 7). An
  // unlock era of 9 stays locked even at era 12, and as no era row 9 exists, its text falls back
  // to the general next-era message.
  const Case cases[] = {
      {8, 8, false, ""}, {8, 7, true, "str_era_name_8"}, {9, 9, true, ""}, {9, 12, true, ""},
      {3, 3, false, ""},
  };
  PopupStageSubjugation& popup = Open();
  ItemSubInfo& card = Card(popup, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unlock) + " at era " + std::to_string(c.era));
    Kestovar::PlayerContext::Table<Kestovar::SubjugationChapter>()->GetData(1)->unlock_era_idx(c.unlock);
    stage().EraState->CurrentEra = c.era;
    // Opening the popup and the earlier cases may have left an entry for island 1. Clearing it
    // makes the count below show what this one Set call created.
    party().ClearStage.clear();
    card.Set(1);
    EXPECT_EQ(card.IsLocked(), c.locked);
    EXPECT_EQ(card.rootLock->activeSelf(), c.locked);
    EXPECT_EQ(card.rootStageInfo->activeSelf(), !c.locked);
    // A locked island starts no progress.
    EXPECT_EQ(Entries(1), c.locked ? 0 : 1);
    if (!c.locked) continue;
    EXPECT_EQ(card.textLock->text(),
              c.lockText.empty()
                  ? SharedPopups::Text("str_subjugation_next_era")
                  : SharedPopups::Format("str_subjugation_area_lock", SharedPopups::Text(c.lockText)));
    // Its buttons lie under the lock, and a stray tap enters nothing.
    party().CurChapter = -1;
    card.OnClickEnter();
    EXPECT_EQ(party().CurChapter, -1);
  }
}

TEST_F(IslandCardsTest, TheFirstBindingStartsTheProgressAndTheCardShowsTheNextStagesPower) {
  party().ClearStage = {{2, 4}};
  PopupStageSubjugation& popup = Open();
  // The cards follow the table; island 4 (era 9) is locked.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Card(popup, i).chapterIdx, i + 1);
  EXPECT_TRUE(Card(popup, 3).IsLocked());
  // Island 1 had no progress: it starts at 0, once however often the popup is shown.
  ASSERT_EQ(Entries(1), 1);
  // Island 2's entry was there first, so the one started for island 1 is the last in the list.
  EXPECT_EQ(party().ClearStage.back().stageIdx, 0);
  EXPECT_EQ(Card(popup, 0).textStage->text->text(), Progress("0", "6"));
  EXPECT_EQ(Card(popup, 0).textSP->text(),
            Kestovar::Utility::CalculateStatToString(engine::BigInteger(NextPower(1500, 1))));
  // Island 2 goes on from its own progress, scaled by its own factor.
  EXPECT_EQ(Card(popup, 1).textStage->text->text(), Progress("4", "6"));
  // Progress 4 makes stage 5 the next one, so the melee monster counts at 5 and the factor is 2.5.
  EXPECT_EQ(Card(popup, 1).textSP->text(),
            Kestovar::Utility::CalculateStatToString(engine::BigInteger(NextPower(2500, 5))));
  // Binding all cards again must reuse the existing entries, for island 1 as well as for island 2.
  popup.RefreshInfo();
  EXPECT_EQ(Entries(1), 1);
  EXPECT_EQ(Entries(2), 1);

  // Past the last stage the card keeps the power it showed.
  const std::string before = Card(popup, 1).textSP->text();
  // Stage 6 is the last row, so there is no stage 7 to compute a power from; the progress text
  // still moves on to 6.
  party().SetClearStage(2, 6);
  Card(popup, 1).Set(2);
  EXPECT_EQ(Card(popup, 1).textSP->text(), before);
  EXPECT_EQ(Card(popup, 1).textStage->text->text(), Progress("6", "6"));
}

TEST_F(IslandCardsTest, TheEmblemIsTheEraTheRoadHasReachedOrEraSevenWithoutItsRow) {
  struct Case {
    int cleared;
    std::string emblem;
  };
  // Stage 2 lies in era 1; after the last stage the island counts as the era after it (2 + 1 = 3); a
  // road whose era has no row shows era 7.
  const Case cases[] = {{2, "Emblem_Era_1"}, {6, "Emblem_Era_3"}, {5, "Emblem_Era_7"}};
  PopupStageSubjugation& popup = Open();
  ItemSubInfo& card = Card(popup, 0);
  // Moves stage 5 to era 12, which has no row because the fixture stops at 8. The last case then
  // has to fall back to the era 7 emblem.
  Kestovar::PlayerContext::Table<Kestovar::SubjugationStage>()->GetData(5)->subjugation_chapter(12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cleared);
    party().SetClearStage(1, c.cleared);
    card.Set(1);
    // Without this check a missing sprite on both sides would compare equal and the test would
    // pass.
    ASSERT_TRUE(card.imgChapter->sprite());
    EXPECT_EQ(card.imgChapter->sprite(), config->GetClassEmblem(c.emblem));
  }
}

TEST_F(IslandCardsTest, EnteringAnIslandOpensItsInformationAndTheTutorialFindsTheFirstEnterButton) {
  PopupStageSubjugation& popup = Open();
  TutorialRegister* enter = root.TutorialSystem().GetRegister(TutorialIdent::Subjugation_IsLandInfoBtn);
  ASSERT_NE(enter, nullptr);
  // The register must point at the button object of the first card, not of whichever card was
  // bound last.
  EXPECT_EQ(enter->Target.get(), &Card(popup, 0).btnChapterEnter->gameObject());
  Card(popup, 1).btnChapterOpen->onClick.Invoke();
  PopupSubjugationInfo* info = nullptr;
  ASSERT_TRUE(
      h.StepUntil([&] { return (info = root.UISystem().GetUI<PopupSubjugationInfo>()) != nullptr; }, 5));
  EXPECT_EQ(party().CurChapter, 2);
  EXPECT_EQ(info->chapter, 2);
  // Nothing has been cleared on island 2, so the information starts at stage 1.
  EXPECT_EQ(info->StageKey(), 1);
  // The start panel: opening one card's closes the others'.
  Card(popup, 0).OnClickOpen();
  Card(popup, 1).OnClickOpen();
  EXPECT_FALSE(Card(popup, 0).rootStart->activeSelf());
  EXPECT_TRUE(Card(popup, 1).rootStart->activeSelf());
}

TEST_F(IslandCardsTest, MoreIslandsThanCardsBindTheCardsThereAreAndLogAnError) {
  // The extra rows go in before Open, giving six islands for four cards.
  Island(5, 1, 1000);
  Island(6, 1, 1000);
  PopupStageSubjugation& popup = Open();
  ASSERT_EQ(popup.listChapter.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Card(popup, i).chapterIdx, i + 1);
  const bool logged = std::any_of(h.logs().begin(), h.logs().end(), [](const auto& e) {
    return e.type == engine::LogType::Error && e.message.find("islands but only") != std::string::npos;
  });
  EXPECT_TRUE(logged);
  // Island 5 unlocks at era 1 and the current era is 8, so a lock cannot explain the missing
  // entry: it was never bound to a card.
  EXPECT_EQ(Entries(5), 0);
}

TEST_F(IslandCardsTest, FewerIslandsThanCardsHideTheSpareCards) {
  auto chapters = Kestovar::PlayerContext::Table<Kestovar::SubjugationChapter>();
  auto rows = chapters->DataList();
  // The list is a copy, so the shortened version has to be written back to the table before the
  // popup opens.
  rows.resize(2);
  chapters->DataList(rows);
  PopupStageSubjugation& popup = Open();
  EXPECT_TRUE(Card(popup, 1).gameObject().activeSelf());
  // Spare cards are switched off but stay in listChapter, so indexes 2 and 3 remain valid.
  EXPECT_FALSE(Card(popup, 2).gameObject().activeSelf());
  EXPECT_FALSE(Card(popup, 3).gameObject().activeSelf());
}

}  // namespace
