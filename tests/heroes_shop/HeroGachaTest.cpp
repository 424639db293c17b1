/*
 * Drives the gacha panel by its click handlers and inspects the draw popup that opens some steps
 * later. The fixture seeds heroes, odds, ticket prices and records so that a plain click is an
 * ordinary paid draw, and each test changes just the state it is about. Results are read from the
 * popup's HeroList, the ticket and gem balances, the record counts and the logged events. Changes
 * to plain fields, such as the free draw's time, reach a panel that is already built through
 * UpdateUI, while the hero list grows with each retry until the popup closes.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorUtility.h"
#include "heroes_shop/PopupGachaHero.h"
#include "heroes_shop/PopupInsufficient.h"
#include "heroes_shop/PopupPackage.h"
#include "heroes_shop/PopupShop.h"
#include "heroes_shop/ShopComponentCurrency.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "progression/QuestType.h"
#include "tests/heroes_shop/ShopScreensFixture.h"
#include "ui/popups/PopupItemContentReward.h"

// The hero gacha: the panel's odds, showcase, prices, free draw and guarantee, and the draw popup's
// rolls, fixed heroes, package offer, retries and the reveal when it closes.

namespace {

// Keeps the active quest values in a list so that tests can add them up.
class GachaQuests : public RecordingQuests {
 public:
  void AddActiveQuestValue(QuestType type, int value, bool) override { active.emplace_back(type, value); }
  // Sums the values of one type, so a five-draw totals 5 whether it was reported in one call or in
  // five.
  int Total(QuestType type) const {
    int n = 0;
    for (const auto& [t, v] : active) n += t == type ? v : 0;
    return n;
  }
  std::vector<std::pair<QuestType, int>> active;
};

// Record keys that count the draws of gacha 1 and gacha 2. The guarantee is worked out from these
// counts.
constexpr int kNormalCount = 97;
constexpr int kRareCount = 98;

class HeroGachaTest : public ShopScreensFixture {
 protected:
  HeroGachaTest() {
    auto q = std::make_unique<GachaQuests>();
    // The pointer is taken before the move, because root owns the object afterwards.
    gachaQuests = q.get();
    root.Replace<QuestSystem>(std::move(q));
    // The second number is the ticket's price in gems, which the panel uses when tickets run
    // short.
    ItemRow(101, 30);
    ItemRow(102, 50);
    HeroRow(10101, 1);
    HeroRow(10102, 1);
    HeroRow(10201, 2);
    HeroRow(10301, 3);
    HeroRow(10302, 3);
    // The fixed heroes are of a grade no roll gives here, so that only the rules can draw them.
    HeroRow(19999, 2);  // the second special draw's hero
    HeroRow(18888, 2);  // the first special draw's hero
    HeroRow(17777, 1);  // the tutorial's hero
    Define("second_special_draw_hero_idx", 19999);
    Define("first_special_draw_hero_idx", 18888);
    Define("first_normal_draw_hero_idx", 17777);
    Define("hero_gacha_normal_free_cooltime", 600);
    Define("hero_gacha_special_free_cooltime", 1200);
    // Each grade is paired with the weight at the same position: odds 1 give grade 1 at 60, grade
    // 2 at 30 and grade 3 at 10.
    Odds(1, {1, 2, 3}, {60, 30, 10});
    Odds(2, {1, 3}, {100, 0});  // always grade 1 unless guaranteed
    Odds(3, {3}, {100});
    // After the gacha's index come its odds, its ticket, the ticket prices of one and five draws,
    // the guaranteed grade and the guarantee count. A count of 4 guarantees every fifth draw. Five
    // draws of gacha 1 cost 4 tickets or 4 * 30 = 120 gems, and five of gacha 2 cost 5 tickets or
    // 5 * 50 = 250 gems.
    Gacha(1, 2, 101, {1, 4}, 3, 4);
    Gacha(2, 2, 102, {1, 5}, 3, 4);
    Gacha(3, 2, 102, {1, 5}, 3, 4);
    // The one-time fixed heroes are behind this player unless a test says otherwise.
    user().AddRecordCount(100, 1);
    user().AddRecordCount(101, 1);
    // Both free draws are an hour away, so a single draw is paid for unless a test moves the time
    // back.
    stage().normalFreeGachaTime = Now() + engine::TimeSpan::TicksPerHour;
    stage().specialFreeGachaTime = Now() + engine::TimeSpan::TicksPerHour;
  }

  // UpdateUI runs before the panel is returned, so its labels, prices and free state already match
  // the data that the test prepared.
  ShopHeroGachaComponent& Panel(int tableIdx) {
    panel = &ShopHeroGachaComponent::Build(*uiRoot, tableIdx, 0, true);
    panel->UpdateUI();
    return *panel;
  }
  PopupGachaHero* Popup() { return Shown<PopupGachaHero>(); }
  PopupGachaHero& WaitPopup() {
    EXPECT_TRUE(h.StepUntil([&] { return Popup() != nullptr; }, 3));
    return *Popup();
  }
  // Closes the draw popup and steps until it has gone.
  void Close() {
    // Does nothing when no popup is open, and the wait below then succeeds at once.
    if (PopupGachaHero* p = Popup()) p->Hide();
    EXPECT_TRUE(h.StepUntil([&] { return Popup() == nullptr; }, 3));
  }
  int Count(int key) { return user().GetRecordCount(key); }
  // A hero that was never received has no record and counts as zero cards.
  int Cards(int hero) {
    auto record = stage().GetHero(hero);
    return record ? record->CardCountProperty.Value() : 0;
  }
  bool Usable(const engine::Ref<engine::ui::Button>& b) { return b && b->interactable(); }
  // Builds the expected markup from the configured colour, so a change of palette does not break
  // the test. The result has the form "Rare <color=#RRGGBB>30%</color>".
  std::string GradeEntry(const std::string& name, const char* key, const std::string& pct) {
    return name + " <color=#" + engine::ui::ColorUtility::ToHtmlStringRGB(config->GetTextColor(key)) + ">" +
           pct + "</color>";
  }

  GachaQuests* gachaQuests = nullptr;
  ShopHeroGachaComponent* panel = nullptr;
};

// ---- the panel

TEST_F(HeroGachaTest, TheOddsLineColoursEachGradeAndTheShowcaseHoldsTheTopGradeInTableOrder) {
  Gacha(5, 1, 101, {1, 4}, 3, 4);
  ShopHeroGachaComponent& p = Panel(5);
  EXPECT_EQ(TextOf(p.textGradeDesc), GradeEntry("Normal", "CardRank_Normal", "60%") + " " +
                                         GradeEntry("Rare", "CardRank_Rare", "30%") + " " +
                                         GradeEntry("Unique", "CardRank_Unique", "10%"));
  // Grade 3 is the highest grade in odds 1, and only 10301 and 10302 have it.
  ASSERT_EQ(p.rotationHeroList.size(), 2u);
  EXPECT_EQ(p.rotationHeroList[0]->idx(), 10301);
  EXPECT_EQ(p.rotationHeroList[1]->idx(), 10302);
  p.SwitchCha();
  EXPECT_EQ(TextOf(p.textRotationUnitName), "Hero 10302");
}

TEST_F(HeroGachaTest, AShowcaseOfOneHeroWrapsToIt) {
  // Grade 5 is the top grade here and 15001 is its only hero, so switching from index 0 has to
  // come back to 0.
  Odds(4, {1, 5}, {50, 50});
  HeroRow(15001, 5);
  Gacha(5, 4, 101, {1, 4});
  ShopHeroGachaComponent& p = Panel(5);
  ASSERT_EQ(p.rotationHeroList.size(), 1u);
  p.SwitchCha();
  EXPECT_EQ(p.rotationIdx, 0);
  EXPECT_EQ(TextOf(p.textRotationUnitName), "Hero 15001");
}

TEST_F(HeroGachaTest, TheShowcaseAnimatorSwitchesTheHeroOncePerCycle) {
  Gacha(5, 1, 101, {1, 4});
  ShopHeroGachaComponent& p = Panel(5);
  // A little more than one cycle, so that exactly one switch has happened.
  h.StepSeconds(ShopHeroGachaComponent::kShowcaseCycle + 0.1);
  EXPECT_EQ(p.rotationIdx, 1);
}

TEST_F(HeroGachaTest, ThePityNoticeCountsDownToTheGuaranteedDraw) {
  ShopHeroGachaComponent& p = Panel(1);
  EXPECT_EQ(TextOf(p.textFixedCnt), "Unique in 5");
  // With 4 draws counted the fifth is the guaranteed one. Once it is counted, the total of 5
  // starts a new interval and the notice reads 5 again.
  user().AddRecordCount(kNormalCount, 4);
  p.UpdateUI();
  EXPECT_EQ(TextOf(p.textFixedCnt), "Next: Unique");
  user().AddRecordCount(kNormalCount, 1);
  p.UpdateUI();
  EXPECT_EQ(TextOf(p.textFixedCnt), "Unique in 5");
}

TEST_F(HeroGachaTest, AFiveDrawOverTheGuaranteeRollsOnlyItsFirstSlotWithTheGuaranteedGrade) {
  Tickets(101, 4);
  // With 3 draws behind, this action covers draws 4 to 8, and the guaranteed fifth falls inside
  // it. The guaranteed grade goes to the first slot, not to the second where the fifth draw would
  // be. The next guarantee is at 10, so after 8 draws the notice says 2.
  user().AddRecordCount(kNormalCount, 3);
  ShopHeroGachaComponent& p = Panel(1);
  p.OnClickFive();
  PopupGachaHero& popup = WaitPopup();
  ASSERT_EQ(popup.HeroList.size(), 5u);
  EXPECT_TRUE(popup.HeroList[0] == 10301 || popup.HeroList[0] == 10302);
  // Gacha 1 rolls on odds 2, which give only grade 1 without the guarantee, and these three heroes
  // make up that grade.
  for (int i = 1; i < 5; ++i)
    EXPECT_TRUE(popup.HeroList[i] == 10101 || popup.HeroList[i] == 10102 || popup.HeroList[i] == 17777) << i;
  EXPECT_EQ(EventCount("m_mileage_gacha"), 1);
  EXPECT_EQ(LastEvent("m_mileage_gacha")->Param("grade"), "3");
  EXPECT_EQ(Count(kNormalCount), 8);
  EXPECT_EQ(TextOf(popup.textConfirmationDesc), "Unique in 2");  // counts this action already
}

TEST_F(HeroGachaTest, TheMileageEventSendsStageZeroBeforeTheFirstMainStageClear) {
  Tickets(101, 4);
  user().AddRecordCount(kNormalCount, 3);
  // A player without a cleared main stage has no highest stage at all, and the event still has to
  // carry a number.
  ASSERT_EQ(stage().MainHighStage, nullptr);
  Panel(1).OnClickFive();
  WaitPopup();
  ASSERT_NE(LastEvent("m_mileage_gacha"), nullptr);
  EXPECT_EQ(LastEvent("m_mileage_gacha")->Param("stage"), "0");
}

TEST_F(HeroGachaTest, TheDrawIsPaidInTicketsOrWhollyInGemsAndLoggedByKindAndSize) {
  struct Case {
    int table, tickets, cnt, gems;
    int paidGems;  // 0: paid in tickets
    int useType;
    int gemLogKind;  // -1: no gem log
    int ticketsLeft;
  };
  // Payment is never mixed: in the first row the 2 tickets held stay untouched and the full 4 * 30
  // = 120 gems are taken. Use type 0 stands for item 101, 1 for another ticket and 2 for gems. The
  // gem log kind depends on gacha and size: 8 and 9 for one and five draws of gacha 1, 10 and 11
  // for gacha 2.
  const std::vector<Case> cases = {
      {1, 2, 5, 1000, 120, 2, 9, 2},  // four tickets short by two: the whole price in gems
      {1, 4, 5, 1000, 0, 0, -1, 0},   // item 101
      {1, 0, 1, 1000, 30, 2, 8, 0},   {2, 0, 1, 1000, 50, 2, 10, 0},
      {2, 0, 5, 1000, 250, 2, 11, 0}, {2, 5, 5, 1000, 0, 1, -1, 0},  // any other ticket
      {3, 0, 1, 1000, 50, 2, -1, 0},                                 // an unlisted kind logs no gem spending
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.table << "/" << c.tickets << "/" << c.cnt);
    const int ticket = c.table == 1 ? 101 : 102;
    // Tickets adds to what is held, so the difference brings the balance to the number of this
    // case.
    Tickets(ticket, c.tickets - TicketCount(ticket));
    Gems(c.gems);
    // Events of earlier rounds would spoil the count of exactly one below.
    events->clear();
    ShopHeroGachaComponent& p = Panel(c.table);
    if (c.cnt == 5)
      p.OnClickFive();
    else
      p.OnClickOne();
    WaitPopup();
    EXPECT_EQ(Gems(), c.gems - c.paidGems);
    EXPECT_EQ(TicketCount(ticket), c.ticketsLeft);
    ASSERT_EQ(EventCount("m_use_gacha"), 1);
    EXPECT_EQ(LastEvent("m_use_gacha")->Param("use_type"), std::to_string(c.useType));
    // The rows paid in tickets hold just the price, so the number held is also the amount spent.
    const int price = c.paidGems ? c.paidGems : c.tickets;
    EXPECT_EQ(LastEvent("m_use_gacha")->Param("use_value"), std::to_string(price));
    const auto* gemLog = LastEvent("m_use_gem");
    EXPECT_EQ(gemLog ? std::stoi(gemLog->Param("puchase_idx")) : -1, c.gemLogKind);
    Close();
    // The old panel is removed, with one step to let that happen, before the next round builds its
    // own.
    engine::Destroy(&p.gameObject());
    h.Step(1);
  }
}

TEST_F(HeroGachaTest, AGemShortfallOpensTheInsufficientPopupAndCountsNothing) {
  // Five draws need 120 gems without tickets, so 100 fall short. The refusal must leave gems,
  // count and events as they were and make both buttons usable again.
  Gems(100);
  ShopHeroGachaComponent& p = Panel(1);
  p.OnClickFive();
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupInsufficient>() != nullptr; }, 2));
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Gems(), 100);
  EXPECT_EQ(Count(kNormalCount), 0);
  EXPECT_TRUE(Usable(p.OneChanceBtn));
  EXPECT_TRUE(Usable(p.FiveChanceBtn));
  EXPECT_EQ(EventCount("m_use_gacha"), 0);
}

TEST_F(HeroGachaTest, ATicketWithoutItsItemRowCostsAHundredThousandGemsAndLeavesTheLabels) {
  // No item row exists for ticket 777, so its price cannot be looked up. The player gets exactly
  // the fallback price, and ending at 0 shows that all of it was taken.
  Gacha(5, 2, 777, {1, 5});
  ShopHeroGachaComponent& p = Panel(5);
  EXPECT_EQ(TextOf(p.textOneChanceCostCnt), "");
  Gems(100000);
  p.OnClickOne();
  WaitPopup();
  EXPECT_EQ(Gems(), 0);
}

// ---- the free draw

TEST_F(HeroGachaTest, AFreeDrawWatchesOneAdvertisementAndPaysNothing) {
  // One tick in the past is enough to open the free draw.
  stage().normalFreeGachaTime = Now() - 1;
  Gems(1000);
  ShopHeroGachaComponent& p = Panel(1);
  EXPECT_TRUE(p.isFreeTime);
  EXPECT_TRUE(On(p.oneChanceAdsObj.get()));
  EXPECT_FALSE(On(p.freeTimeObj.get()));
  // Building the panel may have sent updates too, so only those after the click are counted.
  notifications->updates.clear();
  p.OnClickOne();
  WaitPopup();
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), 1);
  ASSERT_NE(LastEvent("m_ads_reward"), nullptr);
  EXPECT_EQ(LastEvent("m_ads_reward")->Param("idx"), "3");
  EXPECT_EQ(Gems(), 1000);
  EXPECT_EQ(EventCount("m_use_gacha"), 0);
  EXPECT_EQ(Count(kNormalCount), 1);
  // The cooldown is 600 seconds from the draw. Time has passed since then, so the check allows one
  // second less.
  EXPECT_GE(stage().normalFreeGachaTime, Now() + 599 * engine::TimeSpan::TicksPerSecond);
  EXPECT_GE(notifications->Count(Category::HeroGachaAds), 1);
  EXPECT_FALSE(p.isFreeTime);
}

TEST_F(HeroGachaTest, TheSpecialFreeDrawAsksTheSpecialAdvertisementAndCountsLikeAPaidOne) {
  stage().specialFreeGachaTime = Now() - 1;
  // The free draw counts towards the guarantee like a paid one: it is the fifth here, so it logs
  // the mileage event.
  user().AddRecordCount(kRareCount, 4);  // the fifth draw is guaranteed
  ShopHeroGachaComponent& p = Panel(2);
  p.OnClickOne();
  PopupGachaHero& popup = WaitPopup();
  ASSERT_NE(LastEvent("m_ads_reward"), nullptr);
  EXPECT_EQ(LastEvent("m_ads_reward")->Param("idx"), "4");
  EXPECT_EQ(Count(kRareCount), 5);
  ASSERT_EQ(popup.HeroList.size(), 1u);
  EXPECT_EQ(EventCount("m_mileage_gacha"), 1);
}

TEST_F(HeroGachaTest, AFailedAdvertisementLeavesTheFreeDrawOpenAndTheButtonsUsable) {
  stage().normalFreeGachaTime = Now() - 1;
  // The advertisement closes without its reward. The buttons are locked while it is pending and
  // must come back afterwards, with the free draw still open and its cooldown not started.
  scripted.ads().rewardedShows.push_back(sdk::testing::AdShow::CloseWithoutReward());
  ShopHeroGachaComponent& p = Panel(1);
  p.OnClickOne();
  EXPECT_FALSE(Usable(p.OneChanceBtn));
  h.StepSeconds(2);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(Usable(p.OneChanceBtn));
  EXPECT_TRUE(Usable(p.FiveChanceBtn));
  EXPECT_TRUE(p.isFreeTime);
  EXPECT_EQ(Count(kNormalCount), 0);
}

TEST_F(HeroGachaTest, AnAdsFreePlayerSeesTheFreeMarkAndDrawsWithoutAnAdvertisement) {
  stage().normalFreeGachaTime = Now() - 1;
  shopSystem().IsAdsFree.Value(true);
  ShopHeroGachaComponent& p = Panel(1);
  EXPECT_FALSE(On(p.oneChanceAdsObj.get()));
  EXPECT_TRUE(On(p.oneChanceNoAdsObj.get()));
  p.OnClickOne();
  WaitPopup();
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), 0);
  EXPECT_EQ(Count(kNormalCount), 1);
}

TEST_F(HeroGachaTest, WhileATutorialRunsTheFreeDrawIsOffAndTheCountdownEmpty) {
  stage().normalFreeGachaTime = Now() - 1;
  // Any non-empty active string means that a tutorial is running. The free draw then stays off
  // although its time has come, and no countdown is started.
  tutorial->active = "2";
  ShopHeroGachaComponent& p = Panel(1);
  EXPECT_FALSE(p.isFreeTime);
  EXPECT_EQ(TextOf(p.freeTimeText), "");
  EXPECT_FALSE(p.freeTimeProc.IsRunning());
  tutorial->active.clear();
  p.UpdateUI();
  EXPECT_TRUE(p.isFreeTime);
}

TEST_F(HeroGachaTest, TheCountdownRunsWhileThePanelIsActiveAndOpensTheFreeDrawAtItsTime) {
  stage().normalFreeGachaTime = Now() + 3 * engine::TimeSpan::TicksPerSecond;
  ShopHeroGachaComponent& p = Panel(1);
  EXPECT_TRUE(p.freeTimeProc.IsRunning());
  EXPECT_EQ(TextOf(p.freeTimeText), "Free in " + Kestovar::Utility::GetTimeStringFormattingShort(3));
  // Half a second beyond the 3 seconds, so the countdown has reached its end, opened the free draw
  // and stopped itself without a call to UpdateUI.
  h.StepSeconds(3.5);
  EXPECT_TRUE(p.isFreeTime);
  EXPECT_TRUE(On(p.oneChanceAdsObj.get()));
  EXPECT_FALSE(p.freeTimeProc.IsRunning());
  stage().normalFreeGachaTime = Now() + engine::TimeSpan::TicksPerHour;
  p.UpdateUI();
  ASSERT_TRUE(p.freeTimeProc.IsRunning());
  // Deactivating the panel has to stop the countdown as well.
  p.gameObject().SetActive(false);
  EXPECT_FALSE(p.freeTimeProc.IsRunning());
}

TEST_F(HeroGachaTest, TheFiveRetryWhileTheFreeDrawIsOpenGoesStraightToThePrice) {
  stage().normalFreeGachaTime = Now() - 1;
  Tickets(101, 1);
  ShopHeroGachaComponent& p = Panel(1);
  p.OnClickOne();  // free, through an advertisement
  PopupGachaHero& popup = WaitPopup();
  // The draw above started the cooldown, so the free draw is opened again by hand and the panel
  // refreshed to see it.
  stage().normalFreeGachaTime = Now() - 1;
  p.UpdateUI();
  ASSERT_TRUE(p.isFreeTime);
  Tickets(101, 4);
  const int ads = scripted.ads().CountCalls("ShowRewarded");
  popup.OnClickRetryFive();
  EXPECT_EQ(scripted.ads().CountCalls("ShowRewarded"), ads);
  // 1 ticket plus the 4 added makes 5, and the five-draw takes 4. The free draw stays open because
  // only a single draw can use it up. HeroList then holds the first hero and the five new ones, 6
  // in all.
  EXPECT_EQ(TicketCount(101), 1);
  EXPECT_TRUE(p.isFreeTime);
  EXPECT_EQ(popup.HeroList.size(), 6u);
}

// ---- fixed heroes

TEST_F(HeroGachaTest, TheFirstSpecialDrawWithoutTheStarterGivesTheFixedHeroAndStartsItsTutorial) {
  user().RecordCount.erase("FIX_HERO_GET");
  // The fixed hero has a package of its own, so the missing offer below is a decision and not a
  // lack of data.
  HeroPackage(5001, 18888);
  Tickets(102, 5);
  ShopHeroGachaComponent& p = Panel(2);
  p.OnClickFive();
  PopupGachaHero& popup = WaitPopup();
  ASSERT_EQ(popup.HeroList.size(), 5u);
  EXPECT_EQ(popup.HeroList[0], 18888);
  EXPECT_EQ(popup.showHeroPackageIdx, -99);
  EXPECT_EQ(Count(100), 1);
  // Package offers come only when the opening has settled, so the test waits for that state and
  // some steps more before it concludes that none appears.
  EXPECT_TRUE(h.StepUntil([&] { return popup.activeAnimator->CurrentState(0).IsName("Idle_05"); }, 5));
  h.Step(5);
  EXPECT_EQ(Shown<PopupPackage>(), nullptr);
  // Counts the entries for tutorial 102 in the player's list. The entry is expected only after the
  // popup closes, not at the draw.
  auto cleared = [&] { return std::count(user().Tutorial.begin(), user().Tutorial.end(), "102"); };
  EXPECT_EQ(cleared(), 0);
  Close();
  EXPECT_EQ(cleared(), 1);
}

TEST_F(HeroGachaTest, WithTheStarterProductTheFirstSpecialDrawIsOrdinary) {
  user().RecordCount.erase("FIX_HERO_GET");
  user().BuyInappIds.push_back("vorel_package_001");
  Tickets(102, 1);
  Panel(2).OnClickOne();
  PopupGachaHero& popup = WaitPopup();
  // The record is set although no fixed hero was given, so the player's first special draw counts
  // as used.
  EXPECT_EQ(Count(100), 1);
  ASSERT_EQ(popup.HeroList.size(), 1u);
  EXPECT_NE(popup.HeroList[0], 18888);
  Close();
  EXPECT_EQ(std::count(user().Tutorial.begin(), user().Tutorial.end(), "102"), 0);
}

TEST_F(HeroGachaTest, TheFirstGradeThreeRollOfThePlayersLifeGivesTheSecondFixedHeroOnce) {
  user().RecordCount.erase("FIX_HERO_GET_SECOND");
  // Odds 3 give grade 3 in every slot, so all five rolls qualify for the fixed hero, yet only the
  // first may be replaced by it.
  Gacha(5, 3, 101, {1, 5});
  Tickets(101, 10);
  ShopHeroGachaComponent& p = Panel(5);
  p.OnClickFive();
  PopupGachaHero& popup = WaitPopup();
  ASSERT_EQ(popup.HeroList.size(), 5u);
  EXPECT_EQ(std::count(popup.HeroList.begin(), popup.HeroList.end(), 19999), 1);
  EXPECT_EQ(popup.HeroList[0], 19999);
  EXPECT_EQ(Count(101), 1);
}

TEST_F(HeroGachaTest, WhileTutorialThreeRunsEveryDrawGivesTheTutorialHero) {
  tutorial->active = "3";
  Tickets(101, 4);
  Panel(1).OnClickFive();
  PopupGachaHero& popup = WaitPopup();
  EXPECT_EQ(popup.HeroList, (std::vector<int>(5, 17777)));
}

TEST_F(HeroGachaTest, AMistypedFixedHeroFillsNoSlotGrantsNothingAndStaysOutOfTheList) {
  tutorial->active = "3";
  auto define = tables->GetTable<Kestovar::Define>()->GetData("first_normal_draw_hero_idx");
  // No hero row has this index. The popup still opens, but the slot stays out of the list, no
  // quest value is added and no hero record is made.
  define->value(55555);
  Tickets(101, 1);
  Panel(1).OnClickOne();
  PopupGachaHero& popup = WaitPopup();
  EXPECT_TRUE(popup.HeroList.empty());
  EXPECT_EQ(gachaQuests->Total(QuestType::HeroGacha), 0);
  EXPECT_EQ(stage().GetHero(55555), nullptr);
  EXPECT_TRUE(log.Logged("no HeroBasic row 55555"));
}

// ---- the draw popup

TEST_F(HeroGachaTest, AFirstEverHeroWithAPackageIsOfferedItOnceTheOpeningSettles) {
  Odds(6, {1}, {100});
  // The only hero of grade 4, and odds 7 roll nothing but that grade, so the drawn hero is
  // certain.
  HeroRow(16001, 4);  // alone in its grade
  Odds(7, {4}, {100});
  HeroPackage(5001, 16001);
  Gacha(5, 7, 101, {1, 5});
  Tickets(101, 3);
  ShopHeroGachaComponent& p = Panel(5);
  p.OnClickOne();
  PopupGachaHero& popup = WaitPopup();
  EXPECT_EQ(popup.showHeroPackageIdx, 5001);
  EXPECT_FALSE(Usable(popup.closeBtn));
  h.StepSeconds(0.7);  // past the screen's usual touch lock, still opening
  // Confirms that the opening is still playing, as the locked close button in the next check would
  // otherwise prove nothing. The button stays locked until the idle state, so the popup cannot be
  // closed before the offer.
  EXPECT_FALSE(popup.activeAnimator->CurrentState(0).IsName("Idle_01"));
  EXPECT_FALSE(Usable(popup.closeBtn));
  EXPECT_TRUE(h.StepUntil([&] { return popup.activeAnimator->CurrentState(0).IsName("Idle_01"); }, 5));
  EXPECT_TRUE(Usable(popup.closeBtn));
  EXPECT_TRUE(h.StepUntil([&] { return Shown<PopupPackage>() != nullptr; }, 2));
  EXPECT_EQ(Shown<PopupPackage>()->PackageIdx(), 5001);
  root.UISystem().CloseUI<PopupPackage>();
  h.StepSeconds(1);
  // The same hero again. The first draw marked it as considered, so the index falls back to -1
  // although the package exists.
  popup.OnClickRetryOne();
  EXPECT_EQ(popup.showHeroPackageIdx, -1);  // considered before: never offered again
  EXPECT_EQ(popup.HeroList, (std::vector<int>{16001, 16001}));
}

// A first-ever hero that has no package of its own is marked considered and offers nothing: the
// popup's close button stays usable, also when the hero comes from a retry inside the open popup
// (no show of the popup gives the button back then).
TEST_F(HeroGachaTest, AFirstEverHeroWithoutAPackageLeavesTheCloseButtonUsable) {
  Odds(6, {1}, {100});
  HeroRow(16001, 4);
  HeroRow(16002, 5);
  Odds(7, {4, 5}, {100, 0});
  Gacha(5, 7, 101, {1, 5});
  Tickets(101, 3);
  Panel(5).OnClickOne();
  PopupGachaHero& popup = WaitPopup();
  EXPECT_EQ(popup.showHeroPackageIdx, -1);
  EXPECT_TRUE(h.StepUntil([&] { return popup.activeAnimator->CurrentState(0).IsName("Idle_01"); }, 5));
  // Leaves time for a late offer to appear before checking that there is none.
  h.StepSeconds(1);
  EXPECT_TRUE(Usable(popup.closeBtn));
  EXPECT_EQ(Shown<PopupPackage>(), nullptr);
  EXPECT_EQ(user().GetRecordCount(16001), 1) << "considered: never looked up again";

  // The retry draws a hero never seen before, again without a package.
  Kestovar::PlayerContext::Table<Kestovar::RandomHero>()->GetData(7)->rate({0, 100});
  popup.OnClickRetryOne();
  ASSERT_EQ(popup.HeroList.back(), 16002);
  EXPECT_TRUE(h.StepUntil([&] { return popup.activeAnimator->CurrentState(0).IsName("Idle_01"); }, 5));
  h.StepSeconds(1);
  EXPECT_TRUE(Usable(popup.closeBtn));
  EXPECT_EQ(Shown<PopupPackage>(), nullptr);
}

TEST_F(HeroGachaTest, ALockedHeroDrawnTwiceInOneFiveDrawIsNewOnlyInItsFirstSlot) {
  Odds(7, {4}, {100});
  HeroRow(16001, 4);
  Gacha(5, 7, 101, {1, 5});
  // The player has a record for the hero, but it is locked, so the first slot still counts as new.
  // That slot unlocks it, and the other four are repeats.
  OwnedHero(16001, 1, 0, true);
  Tickets(101, 5);
  Panel(5).OnClickFive();
  PopupGachaHero& popup = WaitPopup();
  EXPECT_TRUE(On(popup.heroResultNew[0].get()));
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(On(popup.heroResultNew[i].get())) << i;
  EXPECT_EQ(gachaQuests->Total(QuestType::HeroGacha), 5);
}

TEST_F(HeroGachaTest, ClosingRevealsEveryDrawnHeroRetriesIncludedWithoutGrantingThemAgain) {
  Tickets(101, 10);
  ShopHeroGachaComponent& p = Panel(1);
  p.OnClickOne();
  PopupGachaHero& popup = WaitPopup();
  h.StepSeconds(2);
  popup.OnClickRetryFive();
  // A retry locks both retry buttons at once. They are still locked after 0.3 seconds and usable
  // again after 0.6.
  EXPECT_FALSE(Usable(popup.retryOneBtn));
  EXPECT_FALSE(Usable(popup.retryFiveBtn));
  h.StepSeconds(0.3);
  EXPECT_FALSE(Usable(popup.retryFiveBtn));
  h.StepSeconds(0.3);
  EXPECT_TRUE(Usable(popup.retryOneBtn));
  EXPECT_TRUE(Usable(popup.retryFiveBtn));
  // A copy, because closing the popup empties its list.
  const std::vector<int> drawn = popup.HeroList;
  ASSERT_EQ(drawn.size(), 6u);
  // From 10 tickets the single draw takes 1 and the five-draw takes 4.
  EXPECT_EQ(TicketCount(101), 5);
  EXPECT_EQ(Count(kNormalCount), 6);
  EXPECT_EQ(gachaQuests->Total(QuestType::HeroGacha), 6);
  // The heroes were granted when they were drawn, so the card counts are noted before closing. The
  // reveal only shows them, and the counts must be the same after it.
  std::map<int, int> cards;
  for (int hero : drawn) cards[hero] = Cards(hero);
  Close();
  auto* reveal = root.UISystem().GetUI<Kestovar::PopupItemContentReward>();
  ASSERT_TRUE(h.StepUntil(
      [&] {
        // Fetched anew on each step, since the reveal may not exist yet when the draw popup has
        // just gone.
        reveal = root.UISystem().GetUI<Kestovar::PopupItemContentReward>();
        return reveal && reveal->gameObject().activeSelf();
      },
      2));
  // Both lists are sorted because the order of the reveal is not part of the check.
  std::vector<int> revealed = reveal->heroList, sortedDrawn = drawn;
  std::sort(revealed.begin(), revealed.end());
  std::sort(sortedDrawn.begin(), sortedDrawn.end());
  EXPECT_EQ(revealed, sortedDrawn);
  EXPECT_TRUE(reveal->isGachaReward);
  EXPECT_TRUE(popup.HeroList.empty());
  h.StepSeconds(3);
  for (const auto& [hero, n] : cards) EXPECT_EQ(Cards(hero), n) << hero;
}

TEST_F(HeroGachaTest, TheTutorialDrawTakesNoPriceNoCountAndNoFixedHero) {
  // The first special draw is still open for this player, so the fixed hero would be due. The
  // tutorial draw must neither give it nor use up its record.
  user().RecordCount.erase("FIX_HERO_GET");
  Gems(0);
  // The flag is static and is consumed while the panel is built and updated, so it has to be set
  // before Panel and does not carry over to later panels.
  ShopHeroGachaComponent::TutorialMode = true;
  ShopHeroGachaComponent& p = Panel(2);
  EXPECT_TRUE(On(&p.tutorialBtn->gameObject()));
  EXPECT_FALSE(ShopHeroGachaComponent::TutorialMode);
  p.OnClickTuto();
  PopupGachaHero& popup = WaitPopup();
  ASSERT_EQ(popup.HeroList.size(), 1u);
  EXPECT_NE(popup.HeroList[0], 18888);
  EXPECT_EQ(Count(kRareCount), 0);
  EXPECT_EQ(Count(100), 0);
  EXPECT_EQ(EventCount("m_use_gacha"), 0);
}

}  // namespace

namespace {

// The shop screen as shipped: both gacha kinds and the currency products, reached by a tap.
TEST_F(HeroGachaTest, TheShopScreenHostsBothGachasAndTheCurrencyProducts) {
  ShopRow({1001, 1, 1, 1, 3, 100, 1, 9999, 1, 200, "gem_a"});
  ShopRow({2001, 2, 1, 1, 2, 30, 1, 3, 10});
  // One ticket covers the single draw, whose label shows the ticket price 1. The five-draw needs
  // 4, so its label shows 4 * 30 = 120 gems.
  Tickets(101, 1);
  PopupShop& shop = Open<PopupShop>([](PopupShop& s) { s.Show(); });
  ASSERT_TRUE(h.StepUntil([&] { return shop.showPhase() == Kestovar::UIBase::ShowPhase::Shown; }, 3));
  ASSERT_NE(shop.heroPack.get(), nullptr);
  ASSERT_EQ(shop.heroPack->components.size(), 2u);
  EXPECT_EQ(shop.heroPack->components[1]->TableIdx, 2);
  // A hero-draw quest points at the four draw buttons.
  const std::vector<engine::Transform*> buttons = shop.GetBtnPos();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[0], &shop.heroPack->components[0]->OneChanceBtn->transform());
  EXPECT_EQ(buttons[3], &shop.heroPack->components[1]->FiveChanceBtn->transform());
  ShopHeroGachaComponent& normal = *shop.heroPack->components[0];
  EXPECT_EQ(TextOf(normal.textCostItemCnt), "1");
  EXPECT_EQ(TextOf(normal.textOneChanceCostCnt), "1");
  EXPECT_EQ(TextOf(normal.textFiveChanceCostCnt), "120");  // four tickets short: gems
  h.StepSeconds(1);
  // Goes through the button's own event, which also checks that the screen has wired it to the
  // draw.
  normal.OneChanceBtn->onClick.Invoke();
  PopupGachaHero& popup = WaitPopup();
  EXPECT_EQ(popup.HeroList.size(), 1u);
  EXPECT_EQ(TicketCount(101), 0);
  Close();
  ASSERT_GE(shop.currency->cachedComponets.size(), 2u);
  EXPECT_EQ(shop.currency->cachedComponets[0]->ActiveCards().size(), 1u);
  EXPECT_EQ(TextOf(shop.currency->cachedComponets[1]->titleText), "Energy");
}

}  // namespace

namespace {

TEST_F(HeroGachaTest, ThePopupShowsTheFreeMarksOfItsOwnGachaKind) {
  // Only the normal gacha's free draw is open. The special one stays an hour away, so its popup
  // must show a running countdown in spite of the other.
  stage().normalFreeGachaTime = Now() - 1;
  Tickets(102, 1);
  Panel(2).OnClickOne();  // the special gacha, not free
  PopupGachaHero& popup = WaitPopup();
  EXPECT_FALSE(popup.isFreeTime);
  EXPECT_TRUE(On(popup.freeTimeObj.get()));
  EXPECT_FALSE(On(popup.oneAdsObj.get()));
  // A result of 0 from rfind at position 0 means that the text starts with this prefix. The time
  // behind it keeps changing and is not compared.
  EXPECT_EQ(TextOf(popup.freeTimeText).rfind("Free in ", 0), 0u);
  EXPECT_TRUE(popup.freeTimeProc.IsRunning());
  Close();
  Tickets(101, 4);
  Panel(1).OnClickFive();  // five draws are never free, but the popup shows the open single draw
  PopupGachaHero& normal = WaitPopup();
  EXPECT_TRUE(normal.isFreeTime);
  EXPECT_TRUE(On(normal.oneAdsObj.get()));
  EXPECT_FALSE(On(normal.freeTimeObj.get()));
}

// A guarantee count below zero would leave no interval to count in: every draw is then guaranteed.
TEST_F(HeroGachaTest, ANegativeGuaranteeCountGuaranteesEveryDraw) {
  // Odds 2 give grade 3 a weight of 0, so a grade 3 hero can come only from the guarantee, and
  // here it comes on the very first draw.
  Gacha(5, 2, 101, {1, 5}, 3, -4);
  Tickets(101, 2);
  ShopHeroGachaComponent& p = Panel(5);
  EXPECT_EQ(TextOf(p.textFixedCnt), "Next: Unique");
  p.OnClickOne();
  PopupGachaHero& popup = WaitPopup();
  ASSERT_EQ(popup.HeroList.size(), 1u);
  EXPECT_TRUE(popup.HeroList[0] == 10301 || popup.HeroList[0] == 10302);
}

}  // namespace
