/*
 * Checks the reward list popup: how many views it shows for the given rewards, whether it grants
 * them, and when it releases the held counters. The tests pass parallel lists of kinds, indices
 * and amounts to Init, then compare the active views with the resulting money.
 */
#include "ui/popups/PopupGetRewardInfo.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/ui/popups/SharedPopupsFixture.h"
#include "ui/popups/ItemReward.h"

namespace {

using Kestovar::PopupGetRewardInfo;

class PopupGetRewardInfoTest : public SharedPopupsFixture {
 protected:
  // Counts views that exist and are active; a null entry adds 0.
  int Shown(PopupGetRewardInfo& p) {
    int n = 0;
    for (auto& v : p.itemList) n += v && v->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(PopupGetRewardInfoTest, SevenRewardsCloneThreeViewsAndALaterTwoHideFive) {
  const std::vector<int> types(7, 1), idxs(7, 1);
  const std::vector<int> values{1, 2, 3, 4, 5, 6, 7};
  PopupGetRewardInfo* popup =
      Open<PopupGetRewardInfo>([&](PopupGetRewardInfo& p) { p.Init(types, idxs, values, false); });
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->itemList.size(), 7u);
  EXPECT_EQ(Shown(*popup), 7);
  EXPECT_EQ(popup->itemList[6]->rewardText->text(), "x7");
  EXPECT_EQ(popup->itemList[6]->transform().parent(), popup->itemList[0]->transform().parent());
  h.StepSeconds(0.5);
  popup->Hide();
  h.StepSeconds(0.5);
  // The first popup pointer is still used after this call, so the hidden instance must be reused.
  // Its list stays at 7 views, of which 7 - 2 = 5 are now hidden.
  Open<PopupGetRewardInfo>([](PopupGetRewardInfo& p) {
    p.Init(std::vector<int>{1, 3}, std::vector<int>{3, 301}, std::vector<int>{50, 2}, false);
  });
  EXPECT_EQ(popup->itemList.size(), 7u);
  EXPECT_EQ(Shown(*popup), 2);
  EXPECT_EQ(popup->itemList[1]->type, 3);
  EXPECT_EQ(popup->itemList[1]->idx, 301);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(PopupGetRewardInfoTest, GrantsOnlyWhenAskedAndReleasesTheCountersOnceShownEitherWay) {
  for (bool reward : {true, false}) {
    SCOPED_TRACE(reward);
    // Both runs start from an empty call list and a balance of 100, so granting gives 100 + 250 =
    // 350 and not granting leaves 100.
    calls.clear();
    mode().Money().Value(engine::BigInteger(100));
    PopupGetRewardInfo* popup = Open<PopupGetRewardInfo>(
        [&](PopupGetRewardInfo& p) { p.Init(1, 1, engine::BigInteger(250), reward); });
    EXPECT_EQ(Money(), engine::BigInteger(reward ? 350 : 100));
    EXPECT_EQ(Count("release all"), 0);
    h.StepSeconds(0.4);  // the show has finished
    EXPECT_EQ(Count("release all"), 1);
    popup->Hide();
    h.StepSeconds(0.5);
  }
}

TEST_F(PopupGetRewardInfoTest, ListsOfUnequalLengthShowTheCommonPartWithAWarning) {
  // The shortest list has two entries, so the third amount is dropped and the grant is 5 + 6 = 11.
  PopupGetRewardInfo* popup = Open<PopupGetRewardInfo>([](PopupGetRewardInfo& p) {
    p.Init(std::vector<int>{1, 1, 1}, std::vector<int>{1, 1}, std::vector<int>{5, 6, 7}, true);
  });
  EXPECT_EQ(Shown(*popup), 2);
  EXPECT_EQ(Money(), engine::BigInteger(11));
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), 1);
}

}  // namespace

namespace {

TEST_F(PopupGetRewardInfoTest, TheRewardHelpersOpenTheListThroughTheInstalledManager) {
  // The hooks must be installed before Current() is used, as they connect the helpers to this
  // test's manager. The grant is then 0 + 4 + 5 = 9.
  Kestovar::SharedPopups::InstallHooks(ui);
  mode().Money().Value(engine::BigInteger(0));
  Kestovar::RewardScreens::Current().OpenRewardInfo({1, 1}, {1, 1}, {engine::BigInteger(4), engine::BigInteger(5)}, true);
  h.Step();
  auto* popup = ui.GetUI<PopupGetRewardInfo>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(Shown(*popup), 2);
  EXPECT_EQ(Money(), engine::BigInteger(9));
}

}  // namespace
