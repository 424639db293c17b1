// The run's buff list: information with OK only, the leave confirmation whose exit alone leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_screens/ItemSubjugationBuff.h"
#include "battle_screens/PopupGetBuffInfo.h"
#include "data/player/SubjugationData.h"
#include "data/tables/SubjugationBuff.h"
#include "engine/ui/Button.h"
#include "tests/support/BattleFixture.h"
#include "ui/UISystem.h"

namespace {

// Exercises one popup in its two roles: listing the buffs of a run with nothing but OK to press,
// and asking for confirmation before a run is left. The fixture adds table rows 5, 6 and 7, whose
// ids the tests put into BuffIdxs, then opens the popup through the UI system and steps the
// harness until it is there. The helpers read back active rows, buttons and screens, so the tests
// judge by what is switched on.
class PopupGetBuffInfoTest : public BattleFixture {
 protected:
  PopupGetBuffInfoTest() {
    for (int idx : {5, 6, 7}) {
      auto row = std::make_shared<Kestovar::SubjugationBuffData>();
      row->idx(idx);
      row->character_type(1);
      row->property_type(-999);
      row->buff_type(1);
      row->buff_value(idx);
      AddRow<Kestovar::SubjugationBuff>(row, std::to_string(idx));
    }
  }
  PopupGetBuffInfo& Open() {
    PopupGetBuffInfo* popup = nullptr;
    // Init runs inside the open callback and reads the run's buffs, so a test must fill BuffIdxs
    // before it calls Open.
    root.UISystem().OpenUI<PopupGetBuffInfo>([&](PopupGetBuffInfo& p) {
      popup = &p;
      p.Init();
    });
    EXPECT_TRUE(h.StepUntil([&] { return popup != nullptr; }, 5));
    h.StepSeconds(0.5);
    return *popup;
  }
  static std::vector<int> Listed(const PopupGetBuffInfo& popup) {
    std::vector<int> out;
    for (const auto& row : popup.buffItemList)
      if (row && row->gameObject().activeSelf()) out.push_back(row->BuffIdx);
    return out;
  }
  static bool On(const engine::Ref<engine::ui::Button>& b) { return b && b->gameObject().activeSelf(); }
  static bool Open(const Kestovar::UIBase& screen) { return screen.gameObject().activeInHierarchy(); }
};

TEST_F(PopupGetBuffInfoTest, InformationListsTheRunsBuffsWithOkOnlyAndKeepsClonedRows) {
  mode().Subjugation()->BuffIdxs = {5, 6, 7};
  PopupGetBuffInfo& popup = Open();
  EXPECT_EQ(Listed(popup), (std::vector<int>{5, 6, 7}));
  EXPECT_TRUE(On(popup.okBtn));
  EXPECT_FALSE(On(popup.exitBtn));
  EXPECT_FALSE(On(popup.closeBtn));
  EXPECT_FALSE(popup.warningObj->activeSelf());
  mode().Subjugation()->BuffIdxs = {};
  popup.Init();
  EXPECT_TRUE(Listed(popup).empty());
  // An empty list switches the three rows off but leaves them in buffItemList, which is why Listed
  // filters on activeSelf.
  EXPECT_EQ(popup.buffItemList.size(), 3u);
}

TEST_F(PopupGetBuffInfoTest, TheLeaveConfirmationLeavesOnlyThroughExitAndInformationHidesItAgain) {
  mode().Subjugation()->BuffIdxs = {6};
  int left = 0;
  PopupGetBuffInfo& popup = Open();
  popup.SetExitButton([&] { ++left; });
  EXPECT_TRUE(On(popup.exitBtn));
  EXPECT_TRUE(On(popup.closeBtn));
  EXPECT_TRUE(popup.warningObj->activeSelf());
  EXPECT_FALSE(On(popup.okBtn));
  popup.closeBtn->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_FALSE(Open(popup));
  EXPECT_EQ(left, 0);

  PopupGetBuffInfo& again = Open();
  again.SetExitButton([&] { ++left; });
  again.exitBtn->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(Open(again));

  PopupGetBuffInfo& info = Open();
  EXPECT_FALSE(On(info.exitBtn));
  EXPECT_FALSE(info.warningObj->activeSelf());
  // Invoking the hidden button directly shows that its event no longer holds the callback from the
  // earlier confirmation: left stays 1.
  info.exitBtn->onClick.Invoke();
  EXPECT_EQ(left, 1);
}

}  // namespace
