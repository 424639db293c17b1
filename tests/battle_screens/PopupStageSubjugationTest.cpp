// Leaving a subjugation run from the island popup, and its buff and reward buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_screens/PopupGetBuffInfo.h"
#include "battle_screens/PopupStageSubjugation.h"
#include "data/player/SubjugationData.h"
#include "engine/ui/Button.h"
#include "tests/support/BattleFixture.h"
#include "ui/UISystem.h"

namespace {

class PopupStageSubjugationTest : public BattleFixture {
 protected:
  PopupStageSubjugationTest() {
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
  EXPECT_EQ(root.UISystem().GetUI<PopupGetBuffInfo>(), nullptr);
}

TEST_F(PopupStageSubjugationTest, BackWithBuffsAsksFirstAndOnlyTheExitEndsTheRun) {
  party().BuffIdxs = {5};
  PopupStageSubjugation& popup = Open();
  popup.backBtn->onClick.Invoke();
  PopupGetBuffInfo* info = BuffInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->exitBtn->gameObject().activeSelf());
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
  EXPECT_EQ(party().ClearedStageList, (std::vector<int>{1, 2}));
  EXPECT_TRUE(party().IsStart.Value());
}

}  // namespace
