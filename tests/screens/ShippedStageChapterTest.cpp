// A chapter reward claimed in the game as it ships: the game is paused and quit while the chapter's
// toast still shows, and the next start has both the claim and the reward, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "battle_screens/ItemChapter.h"
#include "battle_screens/PopupStageChapter.h"
#include "battle_screens/PopupToastChapterClear.h"
#include "core/GameRoot.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BattleChapter.h"
#include "data/tables/BattleStage.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/Tables.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Button.h"
#include "screens/HUDBottom.h"
#include "screens/Loading.h"
#include "screens/PageStageLobby.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "ui/UISystem.h"

namespace {

using Kestovar::testing::BootFromSave;
using Kestovar::testing::ReturningPlayersSave;
using Kestovar::testing::ShippedOptions;

GameRoot& Root() {
  return *GameRoot::Instance();
}

using Kestovar::testing::ShownScreen;

// Goes through the current mode at each call, so it reads the records of the game now running. It
// needs a booted game with a mode set.
StageData& Stage() {
  return *Root().UserData().CurMode->StageData();
}

// Looks for the chapter number in the list of claimed rewards. This says nothing about the
// currency, which the test compares separately.
bool Claimed(int chapter) {
  const auto& list = Stage().ChapterClearRewardCompList;
  return std::find(list.begin(), list.end(), chapter) != list.end();
}

// The first game claims and is destroyed while the toast shows; the second boots from a copy of
// its save. If the claim were saved without the reward, or the reward without the claim, one of
// the final checks would fail.
TEST(ShippedStageChapterTest, AClaimCutShortByQuittingDuringItsToastKeepsTheRewardOnce) {
  // Every stage of the first chapter cleared, hidden ones included.
  const std::string saved = ReturningPlayersSave([](UserDataSystem& user) {
    StageData& stage = *user.CurMode->StageData();
    auto tables = Kestovar::SingletonScriptableObject<Kestovar::Tables>::Instance();
    auto stages = tables ? tables->GetTable<Kestovar::BattleStage>() : nullptr;
    if (!stages) return;
    for (const auto& row : stages->DataList()) {
      if (!row || row->chapter_group() != 1) continue;
      // The save may already hold a record for this stage, so it is removed before the cleared one
      // is added. The key joins stage number and sub number, which keeps a hidden stage apart from
      // the main stage of the same number.
      stage.stageState.Remove({row->stage_num(), row->stage_sub()});
      stage.stageState.Add({row->stage_num(), row->stage_sub()},
                           std::make_shared<StageClearData>(row->stage_num(), row->stage_sub(), true, 1));
    }
  });
  // Declared outside the block so that the copied save outlives the first harness and its data
  // folder.
  engine::testing::TempFolder kept;
  std::filesystem::path copy;
  int gems = 0, reward = 0;
  {
    GameHarness h(ShippedOptions());
    ASSERT_TRUE(BootFromSave(h, saved));
    HUDBottom* bottom = nullptr;
    ASSERT_TRUE(h.StepUntil(
        [&] {
          bottom = Root().UISystem().GetUI<HUDBottom>();
          return bottom && !Root().Loading->gameObject().activeInHierarchy();
        },
        10));
    h.StepSeconds(3);
    PageStageLobby* map = bottom->StageUI();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(h.StepUntil([&] { return map->MapReady(); }, 2));
    auto chapters = Kestovar::SingletonScriptableObject<Kestovar::Tables>::Instance()
                        ->GetTable<Kestovar::BattleChapter>();
    // Chapter 2 must exist too: the last chapter's reward is granted without a toast, and this
    // test needs the toast.
    ASSERT_TRUE(chapters && chapters->GetData(1) && chapters->GetData(2));
    // Fixes the kind of reward, because the amounts are measured through Cash. The value itself is
    // read from the table, so a change of balance does not break the test.
    ASSERT_EQ(chapters->GetData(1)->clear_reward_type(), 1);
    ASSERT_EQ(chapters->GetData(1)->clear_reward_idx(), 3);
    reward = chapters->GetData(1)->clear_reward_value();
    gems = Root().UserData().Cash.Value();
    ASSERT_FALSE(Claimed(1));

    map->OnClickChapterBtn();
    PopupStageChapter* list = nullptr;
    ASSERT_TRUE(h.StepUntil([&] { return (list = ShownScreen<PopupStageChapter>()) != nullptr; }, 2));
    ItemChapter& card = *list->chapterList.at(0);
    // Proves that the edited save made the chapter claimable; a single uncleared stage would give
    // another state and the tap would claim nothing.
    ASSERT_EQ(card.state, ItemChapter::State::RunningReward);
    ASSERT_TRUE(h.Tap(*card.chpaterBtn));
    ASSERT_TRUE(h.StepUntil([&] { return ShownScreen<PopupToastChapterClear>() != nullptr; }, 3));
    EXPECT_EQ(Root().UserData().Cash.Value(), gems + reward);
    // The player leaves while the toast shows: the pause saves, and the game is gone.
    h.Pause();
    // The copy is made after the pause has saved and before the block ends. It keeps the original
    // file name, under which the next game will look for it.
    copy = kept.path() / "save" / std::filesystem::path(Root().UserData().GetSaveFilePath()).filename();
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(Root().UserData().GetSaveFilePath(), copy);
  }
  GameHarness h(ShippedOptions());
  ASSERT_TRUE(BootFromSave(h, copy.string()));
  EXPECT_TRUE(Claimed(1));
  EXPECT_EQ(Root().UserData().Cash.Value(), gems + reward);
  // The reward is checked again after five seconds, so a second grant that comes some time after
  // the boot is caught as well.
  h.StepSeconds(5);
  EXPECT_EQ(Root().UserData().Cash.Value(), gems + reward);
}

}  // namespace
