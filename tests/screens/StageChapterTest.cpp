// The chapter list: what each card shows for the player's stage records, what a tap on each kind of
// card does, the one-time claim of a finished chapter's reward, and the chapter-clear toast.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle_screens/ItemChapter.h"
#include "battle_screens/PopupStageChapter.h"
#include "battle_screens/PopupToastChapterClear.h"
#include "core/RewardScreens.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BattleChapter.h"
#include "data/tables/BattleStage.h"
#include "data/tables/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "screens/HUDBottom.h"
#include "screens/PageStageLobby.h"
#include "screens/PopupDimFadeInOut.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"

namespace screenstest {
namespace {

// Reward type and index given to all chapter rows below. The index is also what the currency hook
// is expected to receive when a reward is claimed.
constexpr int kCurrency = 1, kGems = 3;

// Fills the tables with four chapters and 18 stages, then lets a test write stage records and open
// the list. Records have to be in place before OpenList, as the tests read the card states right
// after it returns.
class StageChapterTest : public ScreensTestBed {
 protected:
  StageChapterTest() {
    Text("str_chapter_1", "Meadow");
    Text("str_chapter_2", "Forest");
    Text("str_chapter_3", "Empty");
    Text("str_chapter_clear", "{0} cleared");
    Text("str_quest_basic_title_2", "Stage");
    // Chapter 1: main stages 1 to 8 and two hidden stages; chapter 2 from stage 9, chapter 3 from
    // stage 13; chapter 4 has no stages at all.
    Chapter(1, 1, 100);
    Chapter(2, 9, 150);
    Chapter(3, 13, 60);
    Chapter(4, 30, 40);
    // A sub number of -1 makes a main stage, while the hidden ones use 1. Chapter 1 therefore
    // counts 8 + 2 = 10 stages, which is the total on its card.
    for (int n = 1; n <= 8; ++n) Stage(n, -1, 1);
    Stage(3, 1, 1);
    Stage(6, 1, 1);
    for (int n = 9; n <= 12; ++n) Stage(n, -1, 2);
    for (int n = 13; n <= 16; ++n) Stage(n, -1, 3);
  }
  // The reward hooks are reached through a shared object, and one test installs a lambda that
  // refers to its own local variables. Resetting here keeps that lambda from being called after
  // the test has ended.
  ~StageChapterTest() override { Kestovar::RewardScreens::Reset(); }

  // The unlock value is a stage number, not a chapter number: chapter 2 opens when stage 9 is
  // reached.
  void Chapter(int idx, int unlock, int gems) {
    auto row = std::make_shared<Kestovar::BattleChapterData>();
    row->idx(idx);
    row->name("str_chapter_" + std::to_string(idx));
    row->unlock_chapter_stage(unlock);
    row->clear_reward_type(kCurrency);
    row->clear_reward_idx(kGems);
    row->clear_reward_value(gems);
    AddRow<Kestovar::BattleChapter>(row, std::to_string(idx));
  }
  void Stage(int num, int sub, int chapter) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->chapter_group(chapter);
    row->stage_num(num);
    row->stage_sub(sub);
    row->boss(-1);
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), std::to_string(sub));
  }
  // The highest stage is worked out again from the records, so this must follow the Add.
  // LastPlayStage is left alone, which lets a test set the two apart.
  void Record(int num, int sub, bool clear) {
    stage().stageState.Add({num, sub}, std::make_shared<StageClearData>(num, sub, clear, 0));
    stage().MainHighStage = stage().GetLastPlayMainStage();
  }
  // With hidden false the two hidden stages still get records, but uncleared ones. That gives 8 of
  // 10, not 10 of 10.
  void ClearChapterOne(bool hidden = true) {
    for (int n = 1; n <= 8; ++n) Record(n, -1, true);
    Record(3, 1, hidden);
    Record(6, 1, hidden);
  }

  // The popup arrives through a callback, so the method steps until the pointer is set. It uses
  // EXPECT because the ASSERT macros cannot be used in a function that returns a value.
  PopupStageChapter& OpenList() {
    PopupStageChapter* popup = nullptr;
    root->UISystem().OpenUI<PopupStageChapter>([&](PopupStageChapter& p) {
      popup = &p;
      p.Init(1);
    });
    EXPECT_TRUE(h.StepUntil([&] { return popup != nullptr; }, 2));
    h.StepSeconds(0.6);
    return *popup;
  }
  // The bottom pager with its stage map, which the claim needs.
  void OpenPager() {
    root->UISystem().OpenUI<HUDBottom>();
    ASSERT_TRUE(h.StepUntil([&] { return root->UISystem().GetUI<HUDBottom>() != nullptr; }, 2));
    h.Step(3);
  }
  // Reads the object's own flag and counts a null reference as hidden. Open below asks about the
  // whole hierarchy instead, so a screen under an inactive parent counts as closed.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  static bool Open(const Kestovar::UIBase& screen) { return screen.gameObject().activeInHierarchy(); }
  // Gives null both when no toast exists and when one exists but is inactive, so a toast that has
  // already played does not count as shown.
  PopupToastChapterClear* ShownToast() {
    auto* toast = root->UISystem().GetUI<PopupToastChapterClear>();
    return toast && Open(*toast) ? toast : nullptr;
  }
};

// Runs seven sets of records through the same list and compares state, progress text and visible
// parts. Progress counts cleared stages, hidden ones included, while the lock depends on how far
// the player has come.
TEST_F(StageChapterTest, ACardsStateCountsHiddenStagesAndTakesTheFartherOfTheLastAndHighestStage) {
  using S = ItemChapter::State;
  struct Case {
    const char* name;
    std::function<void()> records;
    int chapter;
    S state;
    const char* progress;
  };
  // The last case has no records at all: chapter 4 has no stages, so 0 of 0 counts as finished and
  // its reward waits, although its unlock stage 30 was not reached.
  const std::vector<Case> cases = {
      {"main stages cleared, hidden not", [this] { ClearChapterOne(false); }, 1, S::Running, "8 / 10"},
      {"all cleared, reward waiting", [this] { ClearChapterOne(); }, 1, S::RunningReward, "10 / 10"},
      {"all cleared, reward taken",
       [this] {
         ClearChapterOne();
         stage().ChapterClearRewardCompList.push_back(1);
       },
       1, S::Complete, "10 / 10"},
      {"not reached", [this] { ClearChapterOne(); }, 2, S::Lock, "0 / 4"},
      {"reached by the highest stage while an earlier one was replayed",
       [this] {
         // Record(9) makes stage 9 the highest, and the last stage played is then set to 2. The
         // farther one, 9, meets chapter 2's unlock stage, so the card runs; stage 9 is not
         // cleared, so progress stays at 0 of 4.
         ClearChapterOne();
         Record(9, -1, false);
         stage().LastPlayStage = std::make_shared<StageClearData>(2, -1, true, 3);
       },
       2, S::Running, "0 / 4"},
      {"reached by the stage played last",
       [this] { stage().LastPlayStage = std::make_shared<StageClearData>(9, -1, false, 1); }, 2, S::Running,
       "0 / 4"},
      {"no stages: nothing to clear", [] {}, 4, S::RunningReward, "0 / 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so all four pieces of progress are emptied first. A claim left
    // over from the third case, for example, would change the state of chapter 1.
    stage().stageState.Clear();
    stage().MainHighStage = nullptr;
    stage().LastPlayStage = nullptr;
    stage().ChapterClearRewardCompList.clear();
    c.records();
    PopupStageChapter& chapters = OpenList();
    ASSERT_EQ(chapters.chapterList.size(), 4u);
    // Chapters count from 1 and the list from 0. The idx check confirms that the cards come in
    // chapter order.
    ItemChapter& card = *chapters.chapterList[c.chapter - 1];
    EXPECT_EQ(card.idx, c.chapter);
    EXPECT_EQ(card.state, c.state);
    EXPECT_EQ(card.progressText->text(), c.progress);
    EXPECT_EQ(card.progressDisableText->text(), c.progress);
    EXPECT_EQ(Shown(card.LockObj), c.state == S::Lock);
    // A waiting reward uses the same running object as a chapter in progress; the red dot and the
    // reward effect are what tell the two apart.
    EXPECT_EQ(Shown(card.RunningObj), c.state == S::Running || c.state == S::RunningReward);
    EXPECT_EQ(Shown(card.CompleteObj), c.state == S::Complete);
    EXPECT_EQ(Shown(card.reddot), c.state == S::RunningReward);
    EXPECT_EQ(Shown(card.chapterReward->effect), c.state == S::RunningReward);
    EXPECT_EQ(Shown(card.chapterReward->checkObj), c.state == S::Complete);
    if (c.state == S::Lock) {
      // The number is chapter 2's unlock stage and the word comes from the text
      // "str_quest_basic_title_2", set in the constructor.
      EXPECT_EQ(card.lockText->text(), "9 Stage");
    }
    chapters.Hide();
    // Gives the list time to close, so that the next case opens it anew and its cards are built
    // from the new records.
    h.StepSeconds(1);
  }
}

// Chapter 1 opens at stage 1, yet without a last or a highest stage there is nothing to compare
// with that number, so even the first card stays locked.
TEST_F(StageChapterTest, ANewCardKeepsLockedWithoutAnyStageRecordAndNamesItsChapter) {
  PopupStageChapter& chapters = OpenList();
  ItemChapter& card = *chapters.chapterList[0];
  EXPECT_EQ(card.state, ItemChapter::State::Lock);
  EXPECT_EQ(card.progressText->text(), "0 / 10");
  EXPECT_EQ(card.nameText->text(), "Meadow");
  EXPECT_EQ(card.nameDisableText->text(), "Meadow");
  EXPECT_EQ(chapters.chapterList[1]->nameText->text(), "Forest");
}

TEST_F(StageChapterTest, LockedAndCompleteCardsIgnoreTapsAndARunningCardClosesTheList) {
  ClearChapterOne();
  stage().ChapterClearRewardCompList.push_back(1);
  Record(9, -1, false);
  OpenPager();
  PopupStageChapter& chapters = OpenList();
  ASSERT_EQ(chapters.chapterList[0]->state, ItemChapter::State::Complete);
  ASSERT_EQ(chapters.chapterList[2]->state, ItemChapter::State::Lock);
  // Chapter 1 is complete, and chapter 3 is locked because it opens at 13 while the farthest stage
  // is 9. The taps land, but the list has to stay open.
  for (int chapter : {1, 3}) {
    ASSERT_TRUE(h.Tap(*chapters.chapterList[chapter - 1]->chpaterBtn));
    h.StepSeconds(1);
    EXPECT_TRUE(Open(chapters)) << chapter;
  }
  const int gems = user().Cash.Value();
  // A chapter in progress closes the list and takes the map to the chapter's first stage.
  engine::ui::ScrollView& map = *root->UISystem().GetUI<HUDBottom>()->StageUI()->stageScroll;
  // The map is put at the top end of its range first, so that a scroll to chapter 2 shows as a
  // value below 1.
  map.verticalNormalizedPosition(1);
  ASSERT_EQ(chapters.chapterList[1]->state, ItemChapter::State::Running);
  ASSERT_TRUE(h.Tap(*chapters.chapterList[1]->chpaterBtn));
  h.StepSeconds(1);
  EXPECT_FALSE(Open(chapters));
  EXPECT_LT(map.verticalNormalizedPosition(), 1.0f);
  EXPECT_EQ(ShownToast(), nullptr);
  EXPECT_EQ(user().Cash.Value(), gems);
}

// Follows one claim from tap to toast. The tap just closes the list; the claim and the reward come
// after it has gone, and both must be recorded by the time the toast is seen.
TEST_F(StageChapterTest, AFinishedChapterIsClaimedOnceTheListHasGoneAndGrantedInTheSameStep) {
  ClearChapterOne();
  OpenPager();
  std::vector<std::pair<int, engine::BigInteger>> held;
  // Stands in for the currency display and notes its arguments. A single call with index 3 and
  // offset -100 is expected: the display is held back by the amount granted while Cash is already
  // at 105.
  Kestovar::RewardScreens::Current().HoldBackCurrency = [&](int idx, const engine::BigInteger& offset) {
    held.emplace_back(idx, offset);
    return true;
  };
  user().Cash.Value(5);
  PopupStageChapter& chapters = OpenList();
  ItemChapter& card = *chapters.chapterList[0];
  ASSERT_EQ(card.state, ItemChapter::State::RunningReward);

  // Two taps before the list has gone still make one claim.
  ASSERT_TRUE(h.Tap(*card.chpaterBtn));
  // The second tap is made by calling the handler directly, so it reaches the card whatever the
  // closing list does with input.
  card.OnClickChapter();
  EXPECT_TRUE(stage().ChapterClearRewardCompList.empty());
  EXPECT_EQ(user().Cash.Value(), 5);
  ASSERT_TRUE(h.StepUntil([&] { return ShownToast() != nullptr; }, 2));
  // While the toast shows, the claim and the reward are both in the records a save writes.
  EXPECT_EQ(stage().ChapterClearRewardCompList, std::vector<int>{1});
  EXPECT_EQ(user().Cash.Value(), 105);
  EXPECT_EQ(held, (std::vector<std::pair<int, engine::BigInteger>>{{kGems, engine::BigInteger(-100)}}));
  EXPECT_EQ(ShownToast()->message->text(), "Meadow cleared");
  EXPECT_EQ(card.state, ItemChapter::State::Complete);
  ASSERT_TRUE(h.StepUntil([&] { return ShownToast() == nullptr; }, 5));
  // Two more seconds after the toast has gone would reveal a second grant made when it closes.
  h.StepSeconds(2);
  EXPECT_EQ(user().Cash.Value(), 105);

  // Opened again, the card is complete and a tap takes nothing.
  PopupStageChapter& again = OpenList();
  EXPECT_EQ(again.chapterList[0]->state, ItemChapter::State::Complete);
  ASSERT_TRUE(h.Tap(*again.chapterList[0]->chpaterBtn));
  h.StepSeconds(1);
  EXPECT_EQ(user().Cash.Value(), 105);
  EXPECT_EQ(stage().ChapterClearRewardCompList, std::vector<int>{1});
}

// Chapter 4 can be claimed without any records because it has no stages, and no chapter follows
// it. The reward of 40 must still arrive.
TEST_F(StageChapterTest, TheLastChaptersRewardIsGrantedWithoutAToast) {
  OpenPager();
  user().Cash.Value(0);
  PopupStageChapter& chapters = OpenList();
  ItemChapter& final = *chapters.chapterList[3];
  ASSERT_EQ(final.state, ItemChapter::State::RunningReward);
  ASSERT_TRUE(h.Tap(*final.chpaterBtn));
  ASSERT_TRUE(h.StepUntil([&] { return !stage().ChapterClearRewardCompList.empty(); }, 2));
  EXPECT_EQ(user().Cash.Value(), 40);
  EXPECT_EQ(final.state, ItemChapter::State::Complete);
  h.StepSeconds(3);
  // Asks for the toast itself and not through ShownToast, so even a hidden toast left behind by an
  // earlier opening would fail the check.
  EXPECT_EQ(root->UISystem().GetUI<PopupToastChapterClear>(), nullptr);
  EXPECT_EQ(user().Cash.Value(), 40);
}

// The tap still closes the list, but without HUDBottom the claim must not go through. The card
// keeps its waiting reward, so the player can claim it later.
TEST_F(StageChapterTest, WithoutTheBottomPagerNothingIsClaimed) {
  ClearChapterOne();
  PopupStageChapter& chapters = OpenList();
  ASSERT_TRUE(h.Tap(*chapters.chapterList[0]->chpaterBtn));
  h.StepSeconds(1);
  EXPECT_FALSE(Open(chapters));
  EXPECT_TRUE(stage().ChapterClearRewardCompList.empty());
  EXPECT_EQ(chapters.chapterList[0]->state, ItemChapter::State::RunningReward);
}

// With maxChapter 3 and openedChapter 2, chapter 4 lies past the limit and is ignored, 2 runs its
// action inside the call, and 3 runs it some steps later, behind the fade.
TEST_F(StageChapterTest, TheListRunsItsActionAtOnceForTheOpenedChapterAndBehindTheFadeForAnother) {
  PopupStageChapter& chapters = OpenList();
  std::vector<int> clicked;
  chapters.maxChapter = 3;
  chapters.openedChapter = 2;
  chapters.onClick = [&](int idx) { clicked.push_back(idx); };
  chapters.OnClickChapter(4);
  h.StepSeconds(1);
  EXPECT_TRUE(clicked.empty());
  chapters.OnClickChapter(2);
  EXPECT_EQ(clicked, std::vector<int>{2});
  chapters.OnClickChapter(3);
  // Still just the 2: the action for chapter 3 has not run when the call returns, which is what
  // sets it apart from the opened chapter.
  EXPECT_EQ(clicked, std::vector<int>{2});
  ASSERT_TRUE(h.StepUntil([&] { return clicked.size() == 2; }, 3));
  EXPECT_EQ(clicked.back(), 3);
  EXPECT_NE(root->UISystem().GetUI<PopupDimFadeInOut>(), nullptr);
  // Once the list has gone its action is dropped.
  chapters.Hide();
  h.StepSeconds(1);
  EXPECT_FALSE(chapters.onClick);
}

// Chapter n shows picture n - 1, so 3 gives index 2 and 1 gives index 0, while chapter 0 shows
// none. Running 0 after 3 also checks that an earlier picture does not stay on.
TEST_F(StageChapterTest, TheToastShowsItsChaptersPictureAndHidesItselfAfterItsAnimation) {
  struct Case {
    int chapter;
    int shown;  // -1: none
  };
  for (const Case& c : {Case{3, 2}, Case{0, -1}, Case{1, 0}}) {
    SCOPED_TRACE(c.chapter);
    PopupToastChapterClear* toast = nullptr;
    // Counted by the second callback given to OpenUI. It must be 0 while the toast shows and 1
    // once it has closed, so the callback neither comes early nor runs twice.
    int hides = 0;
    root->UISystem().OpenUI<PopupToastChapterClear>(
        [&](PopupToastChapterClear& opened) {
          toast = &opened;
          opened.Init("Meadow", c.chapter);
        },
        [&] { ++hides; });
    ASSERT_TRUE(h.StepUntil([&] { return toast != nullptr; }, 2));
    ASSERT_EQ(toast->stageObjArr.size(), 4u);
    for (size_t i = 0; i < toast->stageObjArr.size(); ++i)
      EXPECT_EQ(Shown(toast->stageObjArr[i]), static_cast<int>(i) == c.shown) << i;
    EXPECT_EQ(toast->message->text(), "Meadow cleared");
    EXPECT_TRUE(Shown(toast->mainObj));
    EXPECT_EQ(hides, 0);
    ASSERT_TRUE(h.StepUntil([&] { return !Open(*toast); }, 5));
    EXPECT_EQ(hides, 1);
  }
}

TEST_F(StageChapterTest, TheToastStartsNearlyTransparent) {
  PopupToastChapterClear* toast = nullptr;
  root->UISystem().OpenUI<PopupToastChapterClear>([&](PopupToastChapterClear& opened) { toast = &opened; });
  ASSERT_TRUE(h.StepUntil([&] { return toast != nullptr; }, 2));
  // Alpha is set to 1 beforehand so that the 0.01 can only come from Init. Two steps later it must
  // be back at 1, or the toast would stay almost invisible.
  toast->canvasGroup->alpha = 1;
  toast->Init("Forest", 2);
  EXPECT_FLOAT_EQ(toast->canvasGroup->alpha, 0.01f);
  h.Step(2);
  EXPECT_FLOAT_EQ(toast->canvasGroup->alpha, 1.0f);
}

}  // namespace
}  // namespace screenstest
