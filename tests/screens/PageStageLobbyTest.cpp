/*
 * Checks the stage lobby page: how its map is put together from road sections, how hidden stages,
 * markers and navigation are placed on it, and what its buttons open. A test first adds table rows
 * and clear records, then OpenMap builds the HUD and waits for the map, and ShowMap or SetChapter
 * lays it out again from the current records. Rows and records therefore come before the call that
 * is meant to see them. The fixture keeps the page pointer that its lookup helpers read, and a
 * recording sound player stands in for the music.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle_screens/ItemStage.h"
#include "battle_screens/ItemStagePoint.h"
#include "battle_screens/PopupBattleInfo.h"
#include "battle_screens/PopupDailyDungeonMessage.h"
#include "battle_screens/PopupDungeon.h"
#include "battle_screens/PopupStageChapter.h"
#include "battle_screens/PopupToastChapterClear.h"
#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "data/player/DungeonData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BattleChapter.h"
#include "data/tables/BattleStage.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/TableLoader.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/BigInteger.h"
#include "engine/testing/ScriptedLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "screens/HUDBottom.h"
#include "screens/PageStageLobby.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupToastmessage.h"

namespace screenstest {
namespace {

// Reward types for the fixture's rows. A stage row of type kItem is what the marker tests use as a
// fire stage.
constexpr int kCurrency = 1;
constexpr int kItem = 3;

// Keeps the requested keys in call order and drops the bool argument, so a test can compare a
// whole Show and Hide sequence at once.
class BgmSound : public RecordingSound {
 public:
  void PlayBGM(const std::string& key, bool) override { bgm.push_back(key); }
  std::vector<std::string> bgm;
};

class PageStageLobbyTest : public ScreensTestBed {
 protected:
  // The config, the sound player, the texts and the chapter rows are all in place before Village()
  // runs, and before a test builds the HUD that reads them.
  PageStageLobbyTest() {
    config = Kestovar::Config::LoadFile(std::string(YUVANTRA_SOURCE_ASSETS) + "/registries/Config.json");
    config->Load();
    Kestovar::Config::SetInstance(config);
    Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(bgmSound);
    Text("str_quick_battle_main", "Go {0}");
    Text("str_hidden_stage_title", "Hidden {0}");
    Text("str_stage_all_clear", "All clear");
    Text("str_chapter_1", "Meadow");
    Text("str_chapter_2", "Forest");
    Text("str_chapter_clear", "{0} cleared");
    Text("str_daily_dungeon_end", "Closed");
    Chapter(1, "str_chapter_1", kCurrency, 3, 50);
    Chapter(2, "str_chapter_2", kCurrency, 3, 80);
    Village();
  }
  // Both are static state that would outlive the fixture. The reset matters most for the chapter
  // clear test, whose ReturnDisplayCurrency hook captures a local vector by reference.
  ~PageStageLobbyTest() override {
    Kestovar::Config::SetInstance(nullptr);
    Kestovar::RewardScreens::Reset();
  }

  // A stage whose clear reward is gold, unless it is a fire stage (torches).
  void Row(int num, int sub, int chapter, bool fire = false) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->chapter_group(chapter);
    row->stage_num(num);
    row->stage_sub(sub);
    row->boss(-1);
    // The three lists run in parallel, one entry each: a single reward with index 1 and value 10.
    row->clear_reward_type({fire ? kItem : kCurrency});
    row->clear_reward_idx({1});
    row->clear_reward_value({10});
    // Number and sub together form the key, so stage 20 and its hidden stage are the rows 20, -1
    // and 20, 1. A sub of -1 marks a main stage.
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), std::to_string(sub));
  }
  // Main stages first to last: 1 to 10 in chapter 1, the rest in chapter 2.
  void Mains(int last, int first = 1) {
    for (int n = first; n <= last; ++n) Row(n, -1, n <= 10 ? 1 : 2);
  }
  // The name is a text key, not the text itself: str_chapter_1 appears as "Meadow" on the page.
  void Chapter(int idx, const std::string& name, int type, int rewardIdx, int value) {
    auto row = std::make_shared<Kestovar::BattleChapterData>();
    row->idx(idx);
    row->name(name);
    row->clear_reward_type(type);
    row->clear_reward_idx(rewardIdx);
    row->clear_reward_value(value);
    AddRow<Kestovar::BattleChapter>(row, std::to_string(idx));
  }
  // The direct-battle button opens once stage 1 is recorded.
  void OpenNavigation() {
    // A test that leaves this row out can still read the navigation's text and target, but the
    // button itself stays hidden.
    auto row = std::make_shared<Kestovar::ContentsOpenData>();
    row->idx(1007);
    row->stage(1);
    row->value(0);
    AddRow<Kestovar::ContentsOpen>(row, "1007");
  }
  // The record of the stage, cleared or not (a record the map has made is updated).
  void Record(int num, int sub, bool clear) {
    std::shared_ptr<StageClearData> record;
    // An existing record is changed in place instead of being replaced, so whatever shares the
    // pointer sees the new clear flag. Add runs only when the lookup finds nothing or a null
    // entry.
    if (stage().stageState.TryGetValue({num, sub}, record) && record)
      record->clear.Value(clear);
    else
      stage().stageState.Add({num, sub}, std::make_shared<StageClearData>(num, sub, clear, 0));
    // Recomputed after each write, which keeps the highest main stage in step with the records
    // whatever order a test makes them in.
    stage().MainHighStage = stage().GetLastPlayMainStage();
  }
  // Main stages 1 to last cleared, and last + 1 recorded (or the whole table when there is none).
  void ClearedUpTo(int last) {
    // With 20 main rows, ClearedUpTo(12) clears 1 to 12 and records 13 as not cleared, while
    // ClearedUpTo(20) finds no row 21 and stops there. The lookup reads the table, so the rows
    // must be added before this call.
    for (int n = 1; n <= last; ++n) Record(n, -1, true);
    auto next = tables->GetTable<Kestovar::BattleStage>()->GetData({last + 1, -1});
    if (next) Record(last + 1, -1, false);
  }

  // Waits twice, because the page exists before its road sections have finished loading. It also
  // sets the page member that ShowMap, Starts, Hidden and Main read, so it has to run before them
  // unless the test sets page itself. The page is built here but not yet shown.
  PageStageLobby& OpenMap() {
    ui().OpenUI<HUDBottom>();
    EXPECT_TRUE(h.StepUntil([&] { return ui().GetUI<HUDBottom>() != nullptr; }, 1));
    page = ui().GetUI<HUDBottom>()->StageUI();
    EXPECT_NE(page, nullptr);
    EXPECT_TRUE(h.StepUntil([&] { return page->MapReady(); }, 2));
    return *page;
  }
  // Shows the page and lets the frame-late jump run.
  void ShowMap() {
    page->Show();
    h.Step(3);
  }
  // First stage numbers of the sections in list order. At nine stages a section, a 20-stage map
  // gives 1, 10, 19, and a missing number tells which section is absent.
  std::vector<int> Starts() const {
    std::vector<int> starts;
    for (const auto& section : page->loadedItems) starts.push_back(section->StartNum());
    return starts;
  }
  // Null means that no node was made for the stage. A node that exists but is switched off is
  // still returned, so tests can tell the two cases apart.
  ItemStagePoint* Hidden(int num, int sub) const {
    for (const auto& node : page->loadedSubItems)
      if (node && node->stageNum == num && node->stageSub == sub) return node.get();
    return nullptr;
  }
  // A section spans nine numbers from its start: stage 20 falls in the section that starts at 19
  // and is its point 20 - 19 = 1. A stage whose section did not load gives null.
  ItemStagePoint* Main(int num) const {
    for (const auto& section : page->loadedItems)
      if (section && num >= section->StartNum() && num < section->StartNum() + 9)
        return section->GetItemPoint(num - section->StartNum());
    return nullptr;
  }
  Kestovar::PopupToastmessage* Toast() { return ui().GetUI<Kestovar::PopupToastmessage>(); }
  // Reads activeInHierarchy, so a component under an inactive parent counts as inactive. Tests
  // that ask about an object's own switch use activeSelf instead.
  bool Active(const engine::Component* c) const { return c && c->gameObject().activeInHierarchy(); }

  std::shared_ptr<Kestovar::Config> config;
  std::shared_ptr<BgmSound> bgmSound = std::make_shared<BgmSound>();
  PageStageLobby* page = nullptr;
};

// ---- Building

TEST_F(PageStageLobbyTest, SectionsArrivingInReverseEndSortedWithTheFirstAtTheBottom) {
  // Twenty main stages at nine to a section need three sections, the last of them holding just 19
  // and 20.
  Mains(20);
  Row(20, 1, 2);
  // Section 1 arrives last, section 3 first.
  h.loader().SetLatency(PageStageLobby::RoadAddress(1), 6);
  h.loader().SetLatency(PageStageLobby::RoadAddress(2), 4);
  h.loader().SetLatency(PageStageLobby::RoadAddress(3), 2);
  // OpenMap would wait past the moment examined here. Once all three sections are counted, the
  // hidden nodes and the ready flag still need one more step, so the test stops in between.
  ui().OpenUI<HUDBottom>();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<HUDBottom>() != nullptr; }, 1));
  page = ui().GetUI<HUDBottom>()->StageUI();
  ASSERT_TRUE(h.StepUntil([&] { return page->loadItemCnt == 3; }, 2));
  EXPECT_TRUE(page->loadedSubItems.empty());
  EXPECT_FALSE(page->MapReady());
  h.Step();
  ASSERT_TRUE(page->MapReady());

  EXPECT_EQ(Starts(), (std::vector<int>{1, 10, 19}));
  engine::Transform* content = page->stageScroll->content.get();
  // Three sections plus the MapTop object.
  ASSERT_EQ(content->childCount(), 4);
  EXPECT_EQ(content->GetChild(0)->gameObject().name(), "MapTop");
  // Below MapTop the sections stand in the reverse order of loadedItems, which puts the section
  // with stage 1 last and therefore lowest.
  EXPECT_EQ(content->GetChild(1), &page->loadedItems[2]->transform());
  EXPECT_EQ(content->GetChild(2), &page->loadedItems[1]->transform());
  EXPECT_EQ(content->GetChild(3), &page->loadedItems[0]->transform());
  // Stage 1 is lowest on the map, stage 20 highest.
  EXPECT_LT(Main(1)->transform().position().y, Main(10)->transform().position().y);
  EXPECT_LT(Main(10)->transform().position().y, Main(20)->transform().position().y);
  // The last section holds stages 19 and 20 and the hidden stage of 20.
  EXPECT_TRUE(Main(20)->gameObject().activeSelf());
  // Point 2 would be stage 21, which has no row, so the node stays in the section but is switched
  // off.
  EXPECT_FALSE(page->loadedItems[2]->GetItemPoint(2)->gameObject().activeSelf());
  ItemStagePoint* hidden = Hidden(20, 1);
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->transform().parent(), &page->loadedItems[2]->transform());
  // The anchor index counts from the section's start as well: stage 20 uses sub point 1 of the
  // section that starts at 19.
  EXPECT_EQ(hidden->transform().position(), page->loadedItems[2]->GetItemSubPoint(1)->position());
}

TEST_F(PageStageLobbyTest, HiddenRowsAreBoundWhenReachedOrClearedAndTutorialRowsNeverAppear) {
  Mains(20);
  Row(3, 1, 1);
  Row(15, 1, 2);
  Row(18, 1, 2);
  Row(18, 2, 2);
  Row(10001, -1, 99);
  Row(10001, 1, 99);
  // Progress ends at stage 5: 1 to 4 are cleared and 5 is recorded. The cleared record for 18-1 in
  // the next line lies beyond that on purpose.
  ClearedUpTo(4);
  Record(18, 1, true);
  OpenMap();

  // Five hidden rows were added, but 10001-1 gets no node, which leaves 3-1, 15-1, 18-1 and 18-2.
  ASSERT_EQ(page->loadedSubItems.size(), 4u);
  // Beyond the player's progress and not cleared: hidden, with only its numbers.
  ItemStagePoint* ahead = Hidden(15, 1);
  ASSERT_NE(ahead, nullptr);
  EXPECT_FALSE(ahead->gameObject().activeSelf());
  EXPECT_EQ(ahead->tableData, nullptr);
  // Cleared, though the player's progress is lower: bound.
  ItemStagePoint* cleared = Hidden(18, 1);
  ASSERT_NE(cleared, nullptr);
  EXPECT_NE(cleared->tableData, nullptr);
  EXPECT_EQ(cleared->State(), ItemStagePoint::PointState::Clear);
  // Within the progress: bound, and open as its main stage is cleared.
  ASSERT_NE(Hidden(3, 1), nullptr);
  EXPECT_EQ(Hidden(3, 1)->State(), ItemStagePoint::PointState::Open);
  EXPECT_EQ(Hidden(10001, 1), nullptr);
  // A cloned node takes its taps like a node of the road.
  Hidden(3, 1)->pointBtn->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupBattleInfo>() != nullptr; }, 1));
  EXPECT_EQ(ui().GetUI<PopupBattleInfo>()->stageData, Hidden(3, 1)->tableData);
  // Two hidden stages of one stage stand on its one anchor.
  EXPECT_EQ(Hidden(18, 2)->transform().position(), Hidden(18, 1)->transform().position());
  for (const auto& section : page->loadedItems) EXPECT_LT(section->StartNum(), 10000);
}

TEST_F(PageStageLobbyTest, ASectionThatFailsIsReportedAndTheRestIsLaidOutWithoutItsHiddenStages) {
  Mains(20);
  Row(5, 1, 1);
  Row(12, 1, 2);
  Row(20, 1, 2);
  ClearedUpTo(19);
  // Section 2 covers stages 10 to 18, so of the three hidden stages only 12-1 loses its place; 5-1
  // belongs to section 1 and 20-1 to section 3.
  h.loader().Fail(PageStageLobby::RoadAddress(2));
  // OpenMap also expects the map to become ready, so one failed section must not hold up the
  // build.
  OpenMap();
  EXPECT_EQ(Starts(), (std::vector<int>{1, 19}));
  const bool named = std::any_of(h.logs().begin(), h.logs().end(), [](const auto& log) {
    return log.type == engine::LogType::Error && log.message.find("ItemStageRoad_02") != std::string::npos;
  });
  EXPECT_TRUE(named);
  EXPECT_NE(Hidden(5, 1), nullptr);
  EXPECT_NE(Hidden(20, 1), nullptr);
  EXPECT_EQ(Hidden(12, 1), nullptr);
  ShowMap();
  // Stage 12 is cleared just like stage 5, but 12-1 has no node to aim at, and 20-1 waits for
  // stage 20. That leaves 5-1 for the navigation.
  EXPECT_EQ(page->naviText->text(), "Hidden " + std::to_string(ProjectUtility::GetHiddenStageName(5, 1)));
}

TEST_F(PageStageLobbyTest, TheShippedRoadSectionsAreAsManyAsTheContentNeeds) {
  // The bed's fixture tables stand in for the content elsewhere; here it is the content's own table.
  auto content = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
  ASSERT_TRUE(content);
  content->Load();
  // Counts what the map has to hold: main stages below the limit, without hidden rows and without
  // the high-numbered rows beyond the map.
  int mains = 0;
  for (const auto& row : content->GetTable<Kestovar::BattleStage>()->DataList())
    if (row->stage_sub() == -1 && row->stage_num() < PageStageLobby::MapStageLimit) ++mains;
  ASSERT_GT(mains, 0);
  // Division rounded up: 18 stages give 26 / 9 = 2 sections and 19 give 27 / 9 = 3. Adding main
  // stages past the last full section makes this fail until another section is shipped and the
  // constant raised.
  EXPECT_EQ((mains + 8) / 9, PageStageLobby::RoadSectionCount);
  auto holder = engine::GameObject::CreateUI("Holder", &uiRoot->transform());
  for (int n = 1; n <= PageStageLobby::RoadSectionCount; ++n) {
    SCOPED_TRACE(n);
    // Asked before building, so a section missing from the catalog stops the test here, with its
    // number supplied by the trace.
    ASSERT_TRUE(h.catalog().Has(PageStageLobby::RoadAddress(n)));
    engine::Ref<engine::GameObject> road =
        h.catalog().BuildNow(PageStageLobby::RoadAddress(n), &holder->transform());
    ItemStage* section = road ? road->GetComponent<ItemStage>() : nullptr;
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->itemPoints.size(), 9u);
    // All nine anchors are required, since a hidden row can belong to whichever stage of the
    // section the table names.
    for (int i = 0; i < 9; ++i) EXPECT_NE(section->GetItemSubPoint(i), nullptr) << i;
    // One past the last point must give null instead of reading beyond the list.
    EXPECT_EQ(section->GetItemPoint(9), nullptr);
  }
  // The catalog must not hold a surplus section either, so the constant and the assets have to
  // change together.
  EXPECT_FALSE(h.catalog().Has(PageStageLobby::RoadAddress(PageStageLobby::RoadSectionCount + 1)));
  EXPECT_EQ(PageStageLobby::RoadAddress(7), "ItemStageRoad_07");
}

// ---- Re-lay and navigation

TEST_F(PageStageLobbyTest, AnOpenHiddenStageTakesTheNavigationEvenWhileAMainStageIsOpen) {
  Mains(20);
  Row(2, 1, 1);
  OpenNavigation();
  // Leaves two candidates: main stage 5 is recorded and not cleared, and 2-1 is open because stage
  // 2 is cleared.
  ClearedUpTo(4);
  OpenMap();
  ShowMap();
  EXPECT_TRUE(Active(page->naviBtn.get()));
  EXPECT_EQ(page->naviText->text(), "Hidden " + std::to_string(ProjectUtility::GetHiddenStageName(2, 1)));
  // The two button images tell the targets apart: this sprite goes with a hidden stage, and the
  // next test expects Common_Btn_Default_Yes for a main stage.
  EXPECT_EQ(page->naviBtnImg->sprite(), config->GetCommonImg("Common_Btn_Default_Cash"));
  EXPECT_EQ(page->naviBtnImg2->sprite(), config->GetCommonImg("Common_Btn_Default_Cash"));
  EXPECT_FALSE(page->StageRefresh());
  page->naviBtn->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupBattleInfo>() != nullptr; }, 1));
  auto* info = ui().GetUI<PopupBattleInfo>();
  ASSERT_NE(info->stageData, nullptr);
  // Number and sub are both checked, because main stage 2 shares the number and would pass on that
  // alone.
  EXPECT_EQ(info->stageData->stage_num(), 2);
  EXPECT_EQ(info->stageData->stage_sub(), 1);
}

TEST_F(PageStageLobbyTest, WithoutAnOpenHiddenStageTheNavigationAimsAtTheHighestMainStage) {
  Mains(20);
  Row(2, 1, 1);
  // A cleared hidden stage is no longer a target, so the main stage is the one left to aim at.
  Record(2, 1, true);
  ClearedUpTo(12);
  OpenMap();
  ShowMap();
  // Content 1007 has no row: the button stays hidden.
  EXPECT_FALSE(Active(page->naviBtn.get()));
  EXPECT_EQ(page->naviText->text(), "Go 13");
  EXPECT_EQ(page->naviBtnImg->sprite(), config->GetCommonImg("Common_Btn_Default_Yes"));
  EXPECT_EQ(page->naviBtnImg2->sprite(), config->GetCommonImg("Common_Btn_Default_Yes"));
  // Stages 1 to 12 are cleared, so 13 is the highest recorded one. It lies above 10 and so belongs
  // to chapter 2, which gives the index and name below.
  EXPECT_EQ(page->naviStageNum, 13);
  EXPECT_EQ(page->chapterIdx, 2);
  EXPECT_EQ(page->chapterNameText->text(), "Forest");
  EXPECT_FALSE(page->StageRefresh());
  // Called directly because the button is hidden here. The target is set all the same, so the call
  // opens stage 13.
  page->OnClickNaviBtn();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupBattleInfo>() != nullptr; }, 1));
  EXPECT_EQ(ui().GetUI<PopupBattleInfo>()->stageData->stage_num(), 13);
  // The highest main stage is where quest shortcuts point.
  const auto active = page->GetActiveStagePosition();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0], &Main(13)->transform());
}

TEST_F(PageStageLobbyTest, TheWholeMapClearedShowsTheAllClearOnEveryRelay) {
  Mains(20);
  Row(7, 1, 1);
  OpenNavigation();
  ClearedUpTo(20);
  // With 7-1 cleared as well, nothing on the map is left to play. The next test leaves this record
  // out and keeps its navigation button.
  Record(7, 1, true);
  // Given a value so that the null expected after the first relay shows that the relay has used it
  // up.
  stage().LastPlayStage = stage().MainHighStage;
  OpenMap();
  // Two rounds, so that an all-clear shown just once would fail in the second.
  for (int relay = 0; relay < 2; ++relay) {
    SCOPED_TRACE(relay);
    // A toast left over from opening the map or from the first round would satisfy the wait below
    // at once, so it is switched off first.
    if (Toast()) Toast()->gameObject().SetActive(false);
    page->SetChapter();
    ASSERT_TRUE(h.StepUntil([&] { return Toast() && Toast()->gameObject().activeSelf(); }, 1));
    EXPECT_EQ(Toast()->message->text(), "All clear");
    EXPECT_TRUE(page->allClearObj->activeSelf());
    EXPECT_FALSE(page->chapterNameText->gameObject().activeSelf());
    EXPECT_FALSE(page->clearCountText->gameObject().activeSelf());
    EXPECT_FALSE(page->naviBtn->gameObject().activeSelf());
    EXPECT_EQ(stage().LastPlayStage, nullptr);
  }
}

TEST_F(PageStageLobbyTest, AllClearKeepsTheNavigationForAnOpenHiddenStage) {
  Mains(20);
  Row(7, 1, 1);
  OpenNavigation();
  // No record is made for 7-1. Its main stage is cleared, which is enough to make it open and to
  // keep the button although all main stages are done.
  ClearedUpTo(20);
  OpenMap();
  page->SetChapter();
  EXPECT_TRUE(page->allClearObj->activeSelf());
  EXPECT_TRUE(page->naviBtn->gameObject().activeSelf());
  EXPECT_EQ(page->naviStageNum, 7);
}

// ---- Counters and music

TEST_F(PageStageLobbyTest, CountersCountTheChapterAndTheMapButNotTheTutorialStages) {
  Mains(20);
  Row(3, 1, 1);
  Row(14, 1, 2);
  // Placed in chapter 2 so that it shows up in that chapter's total and the map total can be seen
  // to leave it out.
  Row(10001, -1, 2);
  ClearedUpTo(12);
  // Brings the cleared rows to thirteen: main stages 1 to 12 and 14-1. Three of them, 11, 12 and
  // 14-1, lie in chapter 2.
  Record(14, 1, true);
  OpenMap();
  ShowMap();
  // Chapter 2: stages 11 to 20, the hidden 14 and the tutorial row of that chapter; 11, 12, 14-1 cleared.
  EXPECT_EQ(page->clearCountText->text(), "3/12");
  // Every map row: 20 main and 2 hidden; the tutorial row is not on the map.
  EXPECT_EQ(page->chapterBtnText->text(), "13/22");
}

TEST_F(PageStageLobbyTest, ShowAndHideSwitchTheMusicAndTheSameSoundLimit) {
  Mains(5);
  ClearedUpTo(2);
  OpenMap();
  stage().LastPlayStage = stage().MainHighStage;
  struct Case {
    bool music;
    bool tutorialDone;
    std::vector<std::string> bgm;
  };
  // Show asks for the stage track and Hide for the main one. Without tutorial "1" Hide asks for
  // nothing, and with music off neither does. The sound limit is expected to move between 5 and 10
  // in all three cases.
  const std::vector<Case> cases = {
      {true, true, {"bgm_vorel_stage", "bgm_vorel_main"}},
      {true, false, {"bgm_vorel_stage"}},
      {false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.music << c.tutorialDone);
    // The cases share one page and one user, so the recorded keys and the tutorial list are
    // emptied to keep a case from seeing the one before it.
    bgmSound->bgm.clear();
    user().Bgm = c.music;
    user().Tutorial.clear();
    if (c.tutorialDone) ClearTutorial("1");
    page->Show();
    EXPECT_EQ(stage().LastPlayStage, nullptr);
    EXPECT_EQ(bgmSound->MaxSoundCnt, 5);
    page->Hide();
    EXPECT_EQ(bgmSound->MaxSoundCnt, 10);
    EXPECT_EQ(bgmSound->bgm, c.bgm);
  }
}

// ---- Scrolling

TEST_F(PageStageLobbyTest, TheScrollTargetStaysWithinTheMapAndAShortMapDoesNotMove) {
  Mains(40);
  // Keeps progress low, so the targets at stages 20 and 40 lie far beyond it and the target comes
  // from the argument, not from the records.
  ClearedUpTo(2);
  OpenMap();
  engine::ui::ScrollView& scroll = *page->stageScroll;
  struct Case {
    int stage;
  };
  for (Case c : {Case{1}, Case{20}, Case{40}}) {
    SCOPED_TRACE(c.stage);
    page->SetScrollPosition(c.stage);
    // The position is read only after 0.7 seconds, which gives the move time to finish.
    h.StepSeconds(0.7);
    const float v = scroll.verticalNormalizedPosition();
    // NaN would also fail the two range checks, but this line names the cause.
    EXPECT_FALSE(std::isnan(v));
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
  page->SetScrollPosition(40);
  h.StepSeconds(0.7);
  const float top = scroll.verticalNormalizedPosition();
  page->SetScrollPosition(1);
  h.StepSeconds(0.7);
  // The normalised position runs from 0 at the bottom to 1 at the top, so stage 1 must come to
  // rest lower than stage 40.
  EXPECT_LT(scroll.verticalNormalizedPosition(), top);
}

TEST_F(PageStageLobbyTest, TheJumpToTheHighestSectionStopsAtTheTopOfTheMap) {
  Mains(40);
  // Stage 40 becomes the highest recorded stage. Forty stages make (40 + 8) / 9 = 5 sections, and
  // the fifth starts at 37, so the jump aims at the topmost one.
  ClearedUpTo(39);
  OpenMap();
  engine::ui::ScrollView& scroll = *page->stageScroll;
  // Starting from the bottom makes sure that the 1 expected at the end comes from the jump and was
  // not there already.
  scroll.verticalNormalizedPosition(0);
  h.Step();
  page->SetChapter();
  // The jump is set at the end of the next frame, after the view has kept its content in bounds.
  h.Step(2);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
}

TEST_F(PageStageLobbyTest, AMapNoTallerThanItsViewStaysWhereItIs) {
  // Three stages fit in a single section, which leaves the view nothing to scroll.
  Mains(3);
  ClearedUpTo(1);
  OpenMap();
  engine::ui::RectTransform* content = page->stageScroll->content.get();
  // The raw content position is compared because a map without scroll range has no useful
  // normalised one: position over range could become 0 / 0, which the last check guards against.
  const engine::Vector2 before = content->anchoredPosition();
  ShowMap();
  page->SetScrollPosition(2);
  h.StepSeconds(0.7);
  EXPECT_EQ(content->anchoredPosition(), before);
  EXPECT_FALSE(std::isnan(page->stageScroll->verticalNormalizedPosition()));
}

// ---- Markers

TEST_F(PageStageLobbyTest, MoreEraNodesThanMarkersCloneTheFirstAndARelayStartsOver) {
  for (int n = 1; n <= 6; ++n) Row(n, -1, 1, true);
  ClearedUpTo(1);
  OpenMap();
  // Stages 2 to 6 are fire stages and not cleared: each carries a torch.
  EXPECT_EQ(page->eraItemIdx, 5);
  EXPECT_EQ(page->eraItemList.size(), 5u);
  EXPECT_EQ(page->GetActiveEraItemTrans().size(), 5u);
  // Markers are handed out in stage order, so the fifth one, index 4, sits on stage 6.
  EXPECT_EQ(page->eraItemList[4]->parent(), &Main(6)->transform());

  ClearedUpTo(4);
  page->SetChapter();
  // The index counts the markers in use, while the list is the pool and keeps its size. Only
  // stages 5 and 6 are uncleared now, so two markers are in use and three wait.
  EXPECT_EQ(page->eraItemIdx, 2);
  EXPECT_EQ(page->eraItemList.size(), 5u);
  EXPECT_EQ(page->GetActiveEraItemTrans().size(), 2u);
  // Handing out starts again at marker 0, which moves from stage 2 to stage 5.
  EXPECT_EQ(page->eraItemList[0]->parent(), &Main(5)->transform());
  // Markers beyond the index have to be switched off, or torches from the earlier layout would
  // remain on cleared stages.
  EXPECT_FALSE(page->eraItemList[4]->gameObject().activeSelf());
}

TEST_F(PageStageLobbyTest, OpenNodesTakeRewardIconsFromThePoolInOrder) {
  Mains(12);
  ClearedUpTo(1);
  // ClearedUpTo(1) records stage 2 as open. This adds stage 3, so two nodes ask for an icon in the
  // same layout.
  Record(3, -1, false);
  OpenMap();
  // Stages 2 and 3 are open.
  EXPECT_EQ(page->rewardItemIdx, 2);
  // Guards the index 1 used in the following lines.
  ASSERT_GE(page->rewardItemList.size(), 2u);
  EXPECT_EQ(page->rewardItemList[1]->transform().parent(), &Main(3)->transform());
  EXPECT_EQ(page->rewardItemList[1]->type, kCurrency);
  page->SetChapter();
  EXPECT_EQ(page->rewardItemIdx, 2);
  // The second layout takes the same two icons again instead of adding two more.
  EXPECT_EQ(page->rewardItemList.size(), 2u);
}

// ---- Chapter clear, chapter button and dungeon

TEST_F(PageStageLobbyTest, ChapterClearFliesTheRewardWithoutGrantingAndReleasesTheCounter) {
  Mains(12);
  OpenNavigation();
  ClearedUpTo(10);
  OpenMap();
  ShowMap();
  ASSERT_TRUE(page->naviBtn->gameObject().activeSelf());
  std::vector<std::pair<int, int>> released;
  // Takes the place of the game's own hook, so the test sees when the held-back currency display
  // is released and for which type and index.
  Kestovar::RewardScreens::Current().ReturnDisplayCurrency = [&](int type, int idx) {
    released.emplace_back(type, idx);
  };
  // A known balance to compare at the end. The chapter row carries a reward of 50, and the
  // animation must not add it.
  user().Cash.Value(7);

  // There is no chapter 99. The call must neither raise the toast nor hide the navigation button,
  // as nothing would later bring the button back.
  page->StartChapterClearAni(99);
  h.Step(3);
  EXPECT_EQ(ui().GetUI<PopupToastChapterClear>(), nullptr);
  EXPECT_TRUE(page->naviBtn->gameObject().activeSelf());

  page->StartChapterClearAni(1);
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupToastChapterClear>() != nullptr; }, 1));
  auto* toast = ui().GetUI<PopupToastChapterClear>();
  EXPECT_EQ(toast->message->text(), "Meadow cleared");
  // The button is off while the toast is up, and its return is what the next wait uses to tell
  // that the toast has gone.
  EXPECT_FALSE(page->naviBtn->gameObject().activeSelf());
  // The toast hides by itself; the icon flies and lands.
  ASSERT_TRUE(h.StepUntil([&] { return page->naviBtn->gameObject().activeSelf(); }, 5));
  ASSERT_TRUE(h.StepUntil([&] { return !released.empty(); }, 5));
  // One release, carrying the type and reward index from the row of chapter 1.
  EXPECT_EQ(released, (std::vector<std::pair<int, int>>{{kCurrency, 3}}));
  EXPECT_EQ(user().Cash.Value(), 7);
}

TEST_F(PageStageLobbyTest, TheChapterButtonOpensTheSelectorAndDungeonRewardsLandOnTheDungeonButton) {
  Mains(5);
  ClearedUpTo(2);
  OpenMap();
  page->chapterBtn->onClick.Invoke();
  EXPECT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupStageChapter>() != nullptr; }, 1));
  // The dungeon's piece rewards fly to the dungeon button, through the game's own wiring.
  const engine::Vector3 at =
      root->GetRewardEndPos(kItem, static_cast<int>(Kestovar::Config::ItemID::RunPiece), false);
  // The root's answer is compared with the page's getter and then with the button itself, so a
  // getter that returns some other place would be noticed.
  EXPECT_EQ(at, page->GetDungeonBtnPos());
  EXPECT_EQ(at, page->dungeonBtn->transform().position());
}

TEST_F(PageStageLobbyTest, TheDungeonButtonOpensTheLobbyTheOfferOrTheClosedToast) {
  Mains(5);
  ClearedUpTo(2);
  OpenMap();
  // Sets the time that an accepted offer grants, which is the 600 read back at the end.
  Define("daily_dungeon_additional_admission_time", 600);
  DungeonData& dungeon = *mode().DungeonData();

  // With time remaining, the button goes straight to the lobby.
  dungeon.RemainTime.Value(30);
  page->dungeonBtn->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupDungeon>() != nullptr; }, 1));
  // Hidden and given a second, because the offer part later asserts that the lobby is inactive
  // before the reward opens it again.
  ui().GetUI<PopupDungeon>()->Hide();
  h.StepSeconds(1);

  dungeon.RemainTime.Value(0);
  // True means the extra time has been taken: accepting the offer sets the same flag. With no time
  // left either, only the closed toast remains.
  dungeon.AddTimeChance.Value(true);
  page->OnClickEnterDungeon();
  ASSERT_TRUE(h.StepUntil([&] { return Toast() && Toast()->gameObject().activeSelf(); }, 1));
  EXPECT_EQ(Toast()->message->text(), "Closed");
  EXPECT_EQ(ui().GetUI<PopupDailyDungeonMessage>(), nullptr);

  dungeon.AddTimeChance.Value(false);
  page->OnClickEnterDungeon();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupDailyDungeonMessage>() != nullptr; }, 1));
  auto* offer = ui().GetUI<PopupDailyDungeonMessage>();
  ASSERT_TRUE(offer->onYes);
  // The lobby object still exists after Hide, so its active flag is checked and not whether GetUI
  // returns null.
  ASSERT_FALSE(ui().GetUI<PopupDungeon>()->gameObject().activeSelf());
  // Called directly to leave out the advertisement. The next test reaches the same result through
  // the yes button.
  offer->OnRewarded();
  EXPECT_TRUE(dungeon.AddTimeChance.Value());
  EXPECT_EQ(dungeon.RemainTime.Value(), 600);
  EXPECT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupDungeon>()->gameObject().activeSelf(); }, 1));
}

TEST_F(PageStageLobbyTest, TheOffersYesWatchesTheAdvertisementThenOpensTheLobby) {
  Mains(5);
  OpenMap();
  Define("daily_dungeon_additional_admission_time", 600);
  DungeonData& dungeon = *mode().DungeonData();
  dungeon.RemainTime.Value(0);
  page->OnClickEnterDungeon();
  PopupDailyDungeonMessage* offer = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (offer = ui().GetUI<PopupDailyDungeonMessage>()) != nullptr; }, 1));
  h.StepSeconds(1);
  offer->yesBtn->onClick.Invoke();
  // The lobby has not been opened in this test, so it may be missing altogether at first; the
  // lambda checks the pointer before asking whether it is active.
  ASSERT_TRUE(h.StepUntil(
      [&] {
        auto* lobby = ui().GetUI<PopupDungeon>();
        return lobby && lobby->gameObject().activeSelf();
      },
      5));
  EXPECT_EQ(dungeon.RemainTime.Value(), 600);
  EXPECT_TRUE(dungeon.AddTimeChance.Value());
}

TEST_F(PageStageLobbyTest, TheDeveloperButtonsAreRequestedButNeverMade) {
  Mains(5);
  OpenMap();
  // The map is ready by now, so buttons made along with the page would already be there to find.
  for (const char* caption : {"[clear]", "[reset]", "[clear sub]", "[resetChapter]", "[sp]"})
    EXPECT_TRUE(h.FindAll(caption).empty()) << caption;
}

}  // namespace
}  // namespace screenstest
