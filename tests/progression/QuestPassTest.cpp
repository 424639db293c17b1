/*
 * Plays through the premium pass popup and its offer as a player would, by invoking their buttons.
 * The constructor fills a ten-level pass table; a test sets the level reached and the ownership,
 * opens the popup, and then compares gems, runes, claim marks, analytics events and the save. The
 * level is set before the popup opens, and a popup is hidden and given a second before it is
 * opened again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SoundPlayer.h"
#include "data/player/StageClearData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/GameNotificationSystem.h"
#include "progression/ItemPassReward.h"
#include "progression/LevelRewardItem.h"
#include "progression/PopupPremiumPack.h"
#include "progression/PopupPremiumPass.h"
#include "tests/progression/ProgressionScreensBed.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/widgets/RecycleScrollRect.h"
#include "village/InGameFocusArrow.h"

using engine::BigInteger;

namespace {

class QuestPassTest : public ProgressionScreensBed {
 protected:
  QuestPassTest() {
    // Done before any popup opens, so that the button sounds land in the recording.
    Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(sound);
    Text("str_cost_sale_rate_2", "-{0}%");
    PassOffer();
    // Ten levels of three quests: gems free, runes premium; every fourth level adds tickets.
    for (int level = 1; level <= 10; ++level) {
      // The second number is the reward's index and the third its amount. Tickets come at level 4
      // with index 101 + 4 / 4 = 102 and at level 8 with 101 + 8 / 4 = 103.
      std::vector<Reward> premium{{1, 4, 30}};
      if (level % 4 == 0) premium.push_back({3, 101 + level / 4, 1});
      // Only level 2 asks for ten quests, which shows whose requirement the popup reads. Free gems
      // grow with the level: 10 at level 1, 20 at level 2.
      PassLevel(level, level == 2 ? 10 : 3, {{1, 3, 10 * level}}, premium);
    }
    root.GameNotification().Create();
  }
  void Reach(int level, int count = 0) {
    era().PassLevel = level;
    era().QuestClearCount = count;
    // The record is written directly, so the notification is told to work out its dot again.
    root.GameNotification().UpdateNotification(Category::PassRewardGetable);
  }
  void Own() { shopSystem().SetPremiumPass(true); }
  PopupPremiumPass& OpenPass() {
    auto& p = Open<PopupPremiumPass>();
    // Gives the popup time to lay out its list; Row() finds nothing before that.
    h.StepSeconds(0.5f);
    return p;
  }
  // The row bound to table level, when its slot is out.
  LevelRewardItem* Row(PopupPremiumPass& p, int level) {
    // The list reuses its slots, so a row is known by the data bound to it and not by its
    // position. A level scrolled out of view gives null, and a row found earlier may show another
    // level after scrolling.
    for (auto& slot : p.scrollRect->GetSlotList()) {
      auto* row = slot ? slot->GetComponent<LevelRewardItem>() : nullptr;
      if (row && slot->activeSelf() && row->upData && row->upData->level() == level) return row;
    }
    return nullptr;
  }
  // One "level/pass type" entry per claim, in the order sent: type 1 is the free cell and 2 the
  // premium one, so "2/1" is the free cell of level 2.
  std::vector<std::string> PassEvents() const {
    std::vector<std::string> out;
    for (const auto& e : *events)
      if (e.name == "m_reward_pass") out.push_back(e.Param("value") + "/" + e.Param("pass_type"));
    return out;
  }
  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
};

TEST_F(QuestPassTest, TheProgressReadsTheSlidersNumbersAndEmptiesAtTheTop) {
  Reach(1, 3);
  // Level 2 needs ten quests.
  PopupPremiumPass& p = OpenPass();
  EXPECT_EQ(TextOf(p.progrssText), "3/10");
  EXPECT_TRUE(On(&p.progrssText->gameObject()));
  EXPECT_EQ(TextOf(p.progrssNextText), "2");
  EXPECT_TRUE(On(p.passLevelActive.get()));
  p.Hide();
  h.StepSeconds(1);
  // No level follows the tenth, so the seven counted quests have nothing to fill: the slider reads
  // 0 of 0 and its text is hidden.
  Reach(10, 7);
  OpenPass();
  EXPECT_FLOAT_EQ(p.progrss->maxValue(), 0);
  EXPECT_FLOAT_EQ(p.progrss->value(), 0);
  EXPECT_FALSE(On(&p.progrssText->gameObject()));
}

TEST_F(QuestPassTest, TheArrowShowsOnOpeningOnlyUpToLevelFiveWithTheDotOn) {
  // Level 6 goes first, so that no arrow has been loaded yet when its absence is checked.
  for (int level : {6, 5}) {  // once loaded, the arrow follows the button
    SCOPED_TRACE(level);
    Reach(level);
    // The dot is on in both rounds, which leaves the level as the only difference.
    ASSERT_TRUE(root.GameNotification().GetData(Category::PassRewardGetable, -1, -1)->on.Value());
    PopupPremiumPass& p = OpenPass();
    h.Step(2);
    EXPECT_EQ(p.arrowLoadStart, level <= 5);
    EXPECT_EQ(p.focusArrow && p.focusArrow->gameObject().activeSelf(), level <= 5);
    p.Hide();
    h.StepSeconds(1);
  }
}

TEST_F(QuestPassTest, ThePassDotStaysOffWhileTheFarmTutorialRuns) {
  tutorial->active = "2";
  Reach(3);
  EXPECT_FALSE(root.GameNotification().GetData(Category::PassRewardGetable, -1, -1)->on.Value());
  tutorial->active.clear();
  // The same level again: the tutorial is all that changed, and this call works the dot out anew.
  Reach(3);
  EXPECT_TRUE(root.GameNotification().GetData(Category::PassRewardGetable, -1, -1)->on.Value());
}

TEST_F(QuestPassTest, TheListStartsFromTheTopLevelAndFocusesTheFirstOpenCellUnlessATutorialRuns) {
  Reach(3);
  // Marks the free cells (column 0) as claimed beyond the level reached. The focus goes by these
  // marks, so it lands on level 7 although only level 3 is reached.
  for (int l = 1; l <= 6; ++l) era().SetLevelRewardInfo(l, 0, true);
  tutorial->active = "7";
  PopupPremiumPass& p = OpenPass();
  auto first = p.scrollRect->GetSlotList().front();
  EXPECT_EQ(first->GetComponent<LevelRewardItem>()->upData->level(), 10) << "index 0 is the last row";
  EXPECT_EQ(p.scrollRect->dataIndex, 0) << "not refocused while a tutorial runs";
  p.Hide();
  h.StepSeconds(1);
  tutorial->active.clear();
  OpenPass();
  // Level 7 (table position 6) is the first with a free cell open: index 10 - 1 - 6 = 3.
  EXPECT_GT(p.scrollRect->dataIndex, 0);
  EXPECT_NE(Row(p, 7), nullptr);
}

TEST_F(QuestPassTest, ACellIsClaimedOnceAndOnlyWhenReachedUnlockedAndOpen) {
  Reach(2);
  PopupPremiumPass& p = OpenPass();
  LevelRewardItem* one = Row(p, 1);
  LevelRewardItem* three = Row(p, 3);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(three, nullptr);
  const int gems = Gems();
  one->normalGetBtn->onClick.Invoke();
  // Marked and given at once: the second tap finds it claimed.
  EXPECT_TRUE(era().GetLevelRewardInfo(1)[0]);
  EXPECT_TRUE(one->normal[0]->checkObj->activeSelf());
  EXPECT_EQ(Gems(), gems + 10);
  one->normalGetBtn->onClick.Invoke();
  EXPECT_EQ(Gems(), gems + 10);
  // Unreached, and premium without the pass.
  three->normalGetBtn->onClick.Invoke();
  one->premiumGetBtn->onClick.Invoke();
  EXPECT_EQ(Gems(), gems + 10);
  EXPECT_EQ(Runes(), BigInteger(0));
  EXPECT_FALSE(era().GetLevelRewardInfo(1)[1]);
  // A single event: the repeated, unreached and locked taps sent none.
  ASSERT_EQ(PassEvents(), std::vector<std::string>{"1/1"});
  EXPECT_EQ(LastEvent("m_reward_pass")->Param("stage"), "0") << "no main stage cleared yet";
  EXPECT_TRUE(p.getAllBtn->interactable()) << "level 2 still waits";
  // Takes the last free cell within reach. The premium cells of levels 1 and 2 are still
  // unclaimed, but without the pass they do not keep the collect button on.
  Row(p, 2)->normalGetBtn->onClick.Invoke();
  EXPECT_FALSE(p.getAllBtn->interactable());
  EXPECT_FALSE(SaveFileExists()) << "a single claim asks for a deferred save";
  EXPECT_TRUE(user().saving);
  // With the pass, the premium cell of a level reached before it.
  Own();
  // The event's stage is read from this record: "0" while there was none, "4" from here on.
  stage().MainHighStage = std::make_shared<StageClearData>(4, -1, true, 1);
  // Brings the open popup up to date with the ownership set above. The false does not mean that
  // the pass is missing: the premium cell can be claimed right after it.
  p.SetPremiumPass(false);
  Row(p, 1)->premiumGetBtn->onClick.Invoke();
  EXPECT_EQ(Runes(), BigInteger(30));
  EXPECT_EQ(LastEvent("m_reward_pass")->Param("pass_type"), "2");
  EXPECT_EQ(LastEvent("m_reward_pass")->Param("stage"), "4");
}

TEST_F(QuestPassTest, CollectAllGivesEveryOpenCellOnceSummedAndSavesAtOnce) {
  Own();
  Reach(2);
  // Leaves three cells open: premium 1, free 2 and premium 2. That makes 20 gems and 30 + 30 = 60
  // runes.
  era().SetLevelRewardInfo(1, 0, true);
  PopupPremiumPass& p = OpenPass();
  const int gems = Gems();
  p.getAllBtn->onClick.Invoke();
  EXPECT_EQ(PassEvents(), (std::vector<std::string>{"1/2", "2/1", "2/2"}));
  EXPECT_EQ(Gems(), gems + 20) << "given before the list shows";
  EXPECT_EQ(Runes(), BigInteger(60));
  for (int l : {1, 2}) EXPECT_EQ(era().GetLevelRewardInfo(l), (std::vector<bool>{true, true}));
  EXPECT_TRUE(SaveFileExists());
  EXPECT_FALSE(p.getAllBtn->interactable());
  ASSERT_TRUE(h.StepUntil([&] { return Shown<Kestovar::PopupGetRewardInfo>() != nullptr; }, 2));
  auto* list = Shown<Kestovar::PopupGetRewardInfo>();
  // The runes of both levels as one entry.
  EXPECT_EQ(list->itemList[0]->idx, 4);
  EXPECT_EQ(TextOf(list->itemList[0]->rewardText), "x60");
  EXPECT_EQ(list->itemList[1]->idx, 3);
  // Called directly because the button is already off; with nothing left open it must give and log
  // nothing.
  p.OnClickGetALL();
  EXPECT_EQ(PassEvents().size(), 3u);
  EXPECT_EQ(Runes(), BigInteger(60));
}

TEST_F(QuestPassTest, TheOfferListsThePremiumLadderAndItsPurchaseOpensThePremiumCells) {
  Reach(3);
  PopupPremiumPass& p = OpenPass();
  EXPECT_TRUE(On(&p.packageBtn->gameObject()));
  EXPECT_EQ(TextOf(p.saleText), "-70%");
  p.packageBtn->onClick.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupPremiumPack>() != nullptr; }, 2));
  auto& pack = *Shown<PopupPremiumPack>();
  EXPECT_EQ(sound->played.back(), "ui_vorel_basic_btn");
  // Items first by index descending (103 from level 8, 102 from level 4), then the runes of all ten.
  ASSERT_GE(pack.infoItemList.size(), 3u);
  EXPECT_EQ(pack.infoItemList[0]->idx, 103);
  EXPECT_EQ(pack.infoItemList[1]->idx, 102);
  EXPECT_EQ(pack.infoItemList[2]->idx, 4);
  // Ten levels of 30 runes, added up into one entry.
  EXPECT_EQ(TextOf(pack.infoItemList[2]->rewardText), "x300");
  // The two tickets and the runes fill three entries; the next one stays switched off.
  EXPECT_FALSE(On(&pack.infoItemList[3]->gameObject()));
  EXPECT_EQ(TextOf(pack.buyBtnText), "999");
  pack.OnClickInfoBtn();
  EXPECT_TRUE(On(pack.infoObj.get()));
  pack.OnInfoCloseTouch();
  EXPECT_FALSE(On(pack.infoObj.get()));
  LevelRewardItem* one = Row(p, 1);
  ASSERT_NE(one, nullptr);
  EXPECT_TRUE(one->isLock[1]);
  pack.buyBtn->onClick.Invoke();
  // The purchase closes the offer by itself, and its results are checked once it has gone.
  ASSERT_TRUE(h.StepUntil([&] { return Shown<PopupPremiumPack>() == nullptr; }, 3));
  EXPECT_TRUE(shopSystem().premiumPass);
  EXPECT_EQ(sound->played.back(), "ui_vorel_reward_btn");
  EXPECT_FALSE(On(&p.packageBtn->gameObject()));
  // The same row as before the purchase: the pass popup behind the offer unlocks its cells without
  // being opened again.
  EXPECT_FALSE(one->isLock[1]);
  one->premiumGetBtn->onClick.Invoke();
  EXPECT_EQ(Runes(), BigInteger(30));
}

TEST_F(QuestPassTest, TheTutorialScrollRunsTheListDownAndThenItsAction) {
  Reach(1);
  PopupPremiumPass& p = OpenPass();
  bool done = false;
  p.TutorialScroll([&] { done = true; });
  // Still running after 1 s and finished by 2.5 s, so the action waits for the scroll instead of
  // running at once.
  h.StepSeconds(1);
  EXPECT_FALSE(done);
  h.StepSeconds(1.5f);
  EXPECT_TRUE(done);
  EXPECT_GT(p.scrollRect->dataIndex, 0);
}

}  // namespace
