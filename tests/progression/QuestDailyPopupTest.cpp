/*
 * Checks the daily quest popup from drawing and sorting the quests to paying for them. A test
 * fills the table with Pool or Row, puts chosen quests into today's set with Drawn, opens the
 * popup and then taps the buttons of the rows it finds. Normal quests are collected together with
 * one tap, while advertisement quests go one by one through the scripted advertisements. The
 * entries have to be drawn before the popup opens, since its rows keep showing the state they were
 * filled with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/QuestData.h"
#include "data/player/UserDataMain.h"
#include "data/tables/QuestDaily.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/PluginSystem.h"
#include "progression/ItemDailyQuestAds.h"
#include "progression/ItemDailyQuestNormal.h"
#include "progression/PopupQuestDaily.h"
#include "sdk/Settings.h"
#include "sdk/testing/ScriptedAds.h"
#include "sdk/testing/ScriptedSdk.h"
#include "tests/progression/QuestBed.h"
#include "tests/support/PlayerFixture.h"

using engine::BigInteger;

namespace {

// The popup on a root that runs routines (the reward flights wait on it), with scripted
// advertisements and recorded analytics.
class QuestDailyPopupTest : public questbed::QuestBed {
 protected:
  QuestDailyPopupTest() {
    scripted.Install(sdk::Settings::Load());
    auto a = std::make_unique<RecordingAnalytics>();
    // The list of sent events is shared with the recorder, so it is taken here, before the
    // recorder is moved into the plugin system and can no longer be reached through a.
    events = a->events;
    root->PluginSystem().AnalyticsProp().analyticsList.push_back(std::move(a));
    // Icons are dropped, so the gem and energy checks see only what the claim itself grants.
    root->goodsFlightLauncher = [](const GameRoot::GoodsFlight&) {};
    // The next reset lies three hours ahead, far beyond the few seconds a test steps through, so
    // none falls due on its own.
    mode().dailyResetTime(TimeSystem::GetCurTime() + engine::TimeSpan::FromHours(3));
  }
  ShopSystem& shopSystem() { return root->ShopSystem(); }
  int Gems() { return user().Cash.Value(); }
  BigInteger Runes() { return user().Rune.Value(); }
  int EventCount(const std::string& name) const {
    int n = 0;
    for (const auto& e : *events) n += e.name == name ? 1 : 0;
    return n;
  }
  static std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
    return text ? text->text() : "<none>";
  }
  static bool On(const engine::GameObject* go) { return go && go->activeSelf(); }
  // The screen may arrive some frames after the request, so init runs in the callback and the
  // harness steps until the callback has been called, for at most two seconds.
  template <class T>
  T& Open(std::function<void(T&)> init) {
    T* loaded = nullptr;
    ui().OpenUI<T>([&](T& screen) {
      loaded = &screen;
      init(screen);
    });
    EXPECT_TRUE(h.StepUntil([&] { return loaded != nullptr; }, 2));
    return *loaded;
  }
  sdk::testing::ScriptedSdk scripted;
  std::shared_ptr<std::vector<RecordingAnalytics::Sent>> events;
  // Five advertisement quests 1..5 and eight normal ones 101..108, gems each unless given.
  void Pool(int rewardIdx = 3, int rewardValue = 10) {
    // The rows get a target of 5 and share one reward. The ad flag, not the idx, makes a quest an
    // advertisement quest; the ranges 1 to 5 and 101 to 108 only keep the two kinds easy to tell
    // apart in the tests.
    for (int idx = 1; idx <= 5; ++idx) Row(idx, 5, true, rewardIdx, rewardValue);
    for (int idx = 101; idx <= 108; ++idx) Row(idx, 5, false, rewardIdx, rewardValue);
  }
  // Adds to the table only. A quest written here appears in the popup once it is also among
  // today's entries.
  void Row(int idx, int target, bool ad, int rewardIdx = 3, int rewardValue = 10) {
    auto row = std::make_shared<Kestovar::QuestDailyData>();
    row->idx(idx);
    row->era_idx(1);
    row->quest_value(target);
    row->reward_type(1);
    row->reward_idx(rewardIdx);
    row->reward_value(rewardValue);
    row->reward_ad(ad ? 1 : 0);
    row->title("daily_" + std::to_string(idx));
    AddRow<Kestovar::QuestDaily>(row, std::to_string(idx));
  }
  // Puts a new entry object in place of the old one instead of resetting it, so whoever still
  // holds the old entry keeps its old count. The reset test depends on this. The count may exceed
  // the target, and received is independent of it.
  DailyQuestValueData& Drawn(int idx, long long count = 0, bool received = false) {
    auto& entry = quest().DailyQuestValue[idx];
    entry = std::make_shared<DailyQuestValueData>();
    entry->prop.Value(BigInteger(count));
    entry->receive = received;
    return *entry;
  }
  PopupQuestDaily& OpenDaily() {
    auto& p = Open<PopupQuestDaily>([](PopupQuestDaily& popup) { popup.Init(); });
    h.StepSeconds(1);
    return p;
  }
  template <class T>
  T* RowShowing(std::vector<engine::Ref<T>>& rows, int idx) {
    // Rows can be hidden or not yet filled, so both are checked before the idx is compared; a
    // quest without a visible row gives null.
    for (auto& r : rows)
      if (r && r->gameObject().activeSelf() && r->tableData && r->tableData->idx() == idx) return r.get();
    return nullptr;
  }
  // The shown rows' quests in the order of the list.
  std::vector<int> Order(PopupQuestDaily& p) {
    std::vector<int> out;
    engine::Transform* parent = p.listParent.get();
    for (int i = 0; i < parent->childCount(); ++i) {
      engine::GameObject& child = parent->GetChild(i)->gameObject();
      // Looks for the type both kinds of row share, so advertisement and normal quests come out in
      // one list, in the order of their places under the parent.
      auto* row = child.GetComponent<ItemDailyQuest>();
      if (row && child.activeSelf() && row->tableData) out.push_back(row->tableData->idx());
    }
    return out;
  }
};

TEST_F(QuestDailyPopupTest, TheFirstOpeningDrawsTodaysQuestsWhenNoneAreDrawn) {
  Pool();
  PopupQuestDaily& p = OpenDaily();
  // The pool holds 5 advertisement and 8 normal quests, and all 13 are drawn, each with a row of
  // its own.
  EXPECT_EQ(quest().DailyQuestValue.size(), 13u);
  EXPECT_EQ(p.adsQuestList.size(), 5u);
  EXPECT_EQ(p.normalQuestList.size(), 8u);
  EXPECT_EQ(Order(p).size(), 13u);
  EXPECT_FALSE(TextOf(p.timeText).empty());
}

TEST_F(QuestDailyPopupTest, ReachedQuestsComeFirstReceivedLastAndAdvertisementsBeforeNormal) {
  Pool();
  // The entries are made in a mixed order, with quest 3 last although it must be shown first, so
  // the expected order cannot come from the order of drawing. It is 3 and 101 (reached), 1 and 102
  // (in progress), then 2 and 103 (received).
  Drawn(1);             // ad, in progress
  Drawn(2, 5, true);    // ad, received
  Drawn(101, 5);        // normal, reached
  Drawn(102);           // normal, in progress
  Drawn(103, 9, true);  // normal, received
  Drawn(3, 7);          // ad, reached
  PopupQuestDaily& p = OpenDaily();
  const std::vector<int> order = Order(p);
  ASSERT_EQ(order.size(), 6u);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 2), (std::vector<int>{3, 101}))
      << "both reached: the advertisement first";
  EXPECT_EQ(order[2], 1);
  EXPECT_EQ(order[3], 102);
  // Received last (their kinds in either order).
  EXPECT_TRUE((order[4] == 2 && order[5] == 103) || (order[4] == 103 && order[5] == 2));
}

TEST_F(QuestDailyPopupTest, RowsShowReceivedReachedAndOverTheTargetQuests) {
  Pool();
  Drawn(101, 5, true);
  // Beyond the target the text shows the true count, 12/5, while the slider stops at 1.
  Drawn(102, 12);
  Drawn(103, 2);
  // Quest 109 is not in the pool and has a target of 0, where dividing the count by the target
  // would give no usable share; the row must show a full bar all the same.
  Row(109, 0, false);
  Drawn(109);
  PopupQuestDaily& p = OpenDaily();
  ItemDailyQuestNormal* received = RowShowing(p.normalQuestList, 101);
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(TextOf(received->questProgText), "5/5");
  EXPECT_FLOAT_EQ(received->questProg->value(), 1);
  EXPECT_TRUE(On(received->completeSliderObj.get()));
  EXPECT_TRUE(On(received->completeBtnObj.get()));
  EXPECT_FALSE(received->rewardBtn->interactable());
  ItemDailyQuestNormal* over = RowShowing(p.normalQuestList, 102);
  EXPECT_EQ(TextOf(over->questProgText), "12/5");
  EXPECT_FLOAT_EQ(over->questProg->value(), 1);
  EXPECT_TRUE(over->rewardBtn->interactable());
  EXPECT_TRUE(On(over->compObj.get()));
  ItemDailyQuestNormal* half = RowShowing(p.normalQuestList, 103);
  // 2 of 5 is 0.4, and a quest short of its target cannot be tapped.
  EXPECT_FLOAT_EQ(half->questProg->value(), 0.4f);
  EXPECT_FALSE(half->rewardBtn->interactable());
  ItemDailyQuestNormal* nothing = RowShowing(p.normalQuestList, 109);
  EXPECT_TRUE(nothing->rewardBtn->interactable()) << "a target of nothing is reached at once";
  EXPECT_FLOAT_EQ(nothing->questProg->value(), 1);
}

TEST_F(QuestDailyPopupTest, OneTapCollectsEveryReachedNormalQuestSummedPerKind) {
  Pool();
  for (int idx : {101, 102, 103}) Drawn(idx, 5);
  Drawn(104, 2);
  // A second kind of reward shows that the sums are kept apart: three quests at 10 make 30 gems,
  // and this one makes 7 energy.
  Row(110, 1, false, 2, 7);  // energy
  Drawn(110, 1);
  PopupQuestDaily& p = OpenDaily();
  const int gems = Gems();
  const int energy = mode().Material().Value();
  // The tap is on 102 alone, yet 101, 103 and 110 are collected with it. The results are read
  // without a step in between, so the grant is immediate.
  RowShowing(p.normalQuestList, 102)->rewardBtn->onClick.Invoke();
  EXPECT_EQ(Gems(), gems + 30);
  EXPECT_EQ(mode().Material().Value(), energy + 7);
  for (int idx : {101, 102, 103, 110}) EXPECT_TRUE(quest().GetDailyData(idx)->receive);
  EXPECT_FALSE(quest().GetDailyData(104)->receive);
  // The rewards are summed, but the event is sent once for each collected quest, four in all; 104
  // with 2 of 5 sends none.
  EXPECT_EQ(EventCount("m_day_quest"), 4);
  // The unfinished 104 has the highest idx of the pool quests here and still may not be last,
  // because the four received ones now stand below it.
  EXPECT_EQ(Order(p).back() == 104, false) << "received quests move down";
  // Everything reached is already received, so a second collection adds nothing.
  p.OnClickNormalReward();
  EXPECT_EQ(Gems(), gems + 30);
}

TEST_F(QuestDailyPopupTest, SumsBeyondTheIntegerRangeArriveWhole) {
  // Each reward of 2000000000 still fits a 32-bit integer, whose limit is 2147483647, but the two
  // together make 4000000000 and do not. The sum has to be built in a wider type before it is
  // granted.
  Pool(4, 2000000000);  // runes
  Drawn(101, 5);
  Drawn(102, 5);
  PopupQuestDaily& p = OpenDaily();
  p.OnClickNormalReward();
  // Compared with the full amount rather than a difference, so the test relies on a new player
  // having no runes.
  EXPECT_EQ(Runes(), BigInteger(4000000000LL));
}

TEST_F(QuestDailyPopupTest, AnAdvertisementQuestPaysOnlyAfterItsAdvertisement) {
  Pool();
  Drawn(1, 5);
  PopupQuestDaily& p = OpenDaily();
  ItemDailyQuestAds* row = RowShowing(p.adsQuestList, 1);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(On(&row->adsBtn->gameObject()));
  EXPECT_FALSE(On(&row->noAdsBtn->gameObject()));
  const int gems = Gems();
  // Scripts the first show as closed early: no gems, and the quest stays open for another try.
  scripted.ads().rewardedShows.push_back(sdk::testing::AdShow::CloseWithoutReward());
  row->adsBtn->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_EQ(Gems(), gems);
  EXPECT_FALSE(quest().GetDailyData(1)->receive);
  // Nothing is scripted for this show, so it takes the script's usual course, which pays out. The
  // count of 2 below shows that both taps really asked for an advertisement.
  row->adsBtn->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), 2);
  EXPECT_EQ(Gems(), gems + 10);
  EXPECT_TRUE(quest().GetDailyData(1)->receive);
}

TEST_F(QuestDailyPopupTest, AnAdsFreePlayerSeesTheOtherButtonAndWatchesNothing) {
  Pool();
  Drawn(1, 5);
  // Both the observable value and the plain flag are set, and before the popup opens, so its rows
  // are filled for a player without advertisements.
  shopSystem().IsAdsFree.Value(true);
  shopSystem().adsFree = true;
  PopupQuestDaily& p = OpenDaily();
  ItemDailyQuestAds* row = RowShowing(p.adsQuestList, 1);
  EXPECT_TRUE(On(&row->noAdsBtn->gameObject()));
  EXPECT_FALSE(On(&row->adsBtn->gameObject()));
  const int gems = Gems();
  row->noAdsBtn->onClick.Invoke();
  h.StepSeconds(1);
  // The reward comes as usual, but no advertisement was requested for it.
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), 0);
  EXPECT_EQ(Gems(), gems + 10);
}

TEST_F(QuestDailyPopupTest, AResetWhileOpenKeepsTheRowsUntilATapWhichClaimsNothingAndShowsToday) {
  Pool();
  Drawn(101, 5);
  Drawn(1, 5);
  PopupQuestDaily& p = OpenDaily();
  // Keeps the row as filled from the entry that was at 5 of 5, before that entry is replaced.
  ItemDailyQuestNormal* shown = RowShowing(p.normalQuestList, 101);
  // 09:00 passes: today's entries replace yesterday's, the same quests drawn again at 0.
  Drawn(101);
  Drawn(1);
  EXPECT_EQ(TextOf(shown->questProgText), "5/5") << "the rows keep what they showed";
  const int gems = Gems();
  // The row still offers a reward, but today's entry stands at 0 of 5, so the tap must check the
  // entry and not what the row shows.
  shown->rewardBtn->onClick.Invoke();
  // Looked up again because the first tap refreshes the popup, and a row found earlier might show
  // another quest by now.
  RowShowing(p.adsQuestList, 1)->adsBtn->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_EQ(Gems(), gems);
  EXPECT_FALSE(quest().GetDailyData(101)->receive);
  EXPECT_FALSE(quest().GetDailyData(1)->receive);
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), 0);
  // The refused tap has filled the rows anew, so they now show today's progress.
  EXPECT_EQ(TextOf(RowShowing(p.normalQuestList, 101)->questProgText), "0/5");
}

}  // namespace
