/*
 * Checks how a stage node on the map works out its state from the table and the player's clear
 * records, and what it does in each state. Set picks the stage and Refresh works the state out
 * again; a stage that opens for the first time is written into the records at that moment. That
 * write is what makes the opening effect play once and idle afterwards. Stages are keyed by number
 * and sub number, with -1 as the sub number of a main stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_screens/ItemStagePoint.h"
#include "battle_screens/PopupBattleInfo.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/tables/BattleStage.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"

namespace screenstest {
namespace {

using State = ItemStagePoint::PointState;

// A stage node on its own, against a small table of stages 1 to 3 and the hidden stages 3-1 and 3-2.
class ItemStagePointTest : public ScreensTestBed {
 protected:
  ItemStagePointTest() {
    for (auto [num, sub] : std::vector<std::pair<int, int>>{{1, -1}, {2, -1}, {3, -1}, {3, 1}, {3, 2}}) {
      auto row = std::make_shared<Kestovar::BattleStageData>();
      row->chapter_group(1);
      row->stage_num(num);
      row->stage_sub(sub);
      row->boss(-1);
      AddRow<Kestovar::BattleStage>(row, std::to_string(num), std::to_string(sub));
    }
    Text("str_hidden_open_desc", "A hidden stage opened");
    holder = engine::GameObject::CreateUI("Holder", &uiRoot->transform());
  }
  // Adds a record as an earlier visit would have left it: clear false means the stage was opened
  // but not won.
  void Record(int num, int sub, bool clear) {
    stage().stageState.Add({num, sub}, std::make_shared<StageClearData>(num, sub, clear, 0));
  }

  engine::Ref<engine::GameObject> holder;
};

TEST_F(ItemStagePointTest, TheStateComesFromTheRecordsAndAFirstOpeningIsRecorded) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, int, bool>> records;
    int num, sub;
    State state;
    bool recordedNow;
  };
  const std::vector<Case> cases = {
      {"stage 1 is always open", {}, 1, -1, State::Open, true},
      {"the stage before is only recorded", {{1, -1, false}}, 2, -1, State::Lock, false},
      {"the stage before is cleared", {{1, -1, true}}, 2, -1, State::Open, true},
      {"recorded, not cleared", {{1, -1, true}, {2, -1, false}}, 2, -1, State::Open, false},
      {"cleared", {{2, -1, true}}, 2, -1, State::Clear, false},
      {"the first hidden stage follows its main stage", {{3, -1, true}}, 3, 1, State::Open, true},
      {"a later hidden stage follows the one before",
       {{3, -1, true}, {3, 1, false}},
       3,
       2,
       State::Lock,
       false},
  };
  // The third case, traced: stage 2 has no record, but stage 1 is cleared, so the node opens and
  // the records go from 1 to 2. In the last case 3-1 is open but not won, so 3-2 stays locked and
  // nothing is written.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage().stageState.Clear();
    for (auto [num, sub, clear] : c.records) Record(num, sub, clear);
    const int before = stage().stageState.Count();
    ItemStagePoint& node = ItemStagePoint::Build(*holder, "Node");
    node.Set(c.num, c.sub);
    EXPECT_TRUE(node.gameObject().activeSelf());
    EXPECT_EQ(node.State(), c.state);
    EXPECT_EQ(stage().stageState.Count(), before + (c.recordedNow ? 1 : 0));
    // An open stage is the only one that can be pressed; a locked one and a cleared one both
    // refuse.
    EXPECT_EQ(node.pointBtn->interactable(), c.state == State::Open);
  }
}

TEST_F(ItemStagePointTest, AKeyWithoutARowHidesTheNodeAndATapOpensTheBattleInformation) {
  ItemStagePoint& node = ItemStagePoint::Build(*holder, "Node");
  // There is no row for stage 7. The node hides itself and must leave no record behind for a stage
  // that does not exist; the next Set on the same node has to bring it back.
  node.Set(7, -1);
  EXPECT_FALSE(node.gameObject().activeSelf());
  EXPECT_EQ(node.tableData, nullptr);
  EXPECT_EQ(stage().stageState.Count(), 0);
  node.Set(1, -1);
  ASSERT_TRUE(node.gameObject().activeSelf());
  EXPECT_EQ(node.indexText->text(), "1");
  node.pointBtn->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupBattleInfo>() != nullptr; }, 1));
  EXPECT_EQ(ui().GetUI<PopupBattleInfo>()->stageData, node.tableData);
}

TEST_F(ItemStagePointTest, OpeningPlaysOnceThenTheNodeIdlesAndAHiddenStageAnnouncesItself) {
  ItemStagePoint& node = ItemStagePoint::Build(*holder, "Node");
  node.Set(1, -1);
  h.Step(3);
  ASSERT_TRUE(node.openEfcAnim->gameObject().activeSelf());
  EXPECT_TRUE(node.openEfcAnim->CurrentState(0).IsName("Show"));
  node.Refresh();
  // The record written by Set makes Refresh find the stage already opened, so the node goes to
  // Idle instead of playing Show again.
  h.Step(3);
  EXPECT_TRUE(node.openEfcAnim->CurrentState(0).IsName("Idle"));

  // With main stage 3 cleared and no record for 3-1, the Set below is a first opening, and that is
  // what brings up the toast.
  Record(3, -1, true);
  ItemStagePoint& hidden = ItemStagePoint::Build(*holder, "Hidden");
  hidden.Set(3, 1);
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<Kestovar::PopupToastmessage>() != nullptr; }, 1));
  EXPECT_EQ(ui().GetUI<Kestovar::PopupToastmessage>()->message->text(), "A hidden stage opened");
  EXPECT_FALSE(hidden.indexText->gameObject().activeSelf());
  // Cleared: the number is gone.
  stage().stageState.Clear();
  Record(3, 1, true);
  hidden.Refresh();
  EXPECT_EQ(hidden.State(), State::Clear);
  EXPECT_EQ(hidden.indexText->text(), "");
}

}  // namespace
}  // namespace screenstest
