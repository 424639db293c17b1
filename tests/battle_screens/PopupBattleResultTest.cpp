// The battle result popup: what each outcome shows and offers, the continue for gems, the defeat tip,
// the piggy bank, the ways out, and the next stage's preparation (army refill, hero slots, potions
// and the auto-next countdown).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "battle/PlayerUnit.h"
#include "battle_screens/ItemBattleCharacterHero.h"
#include "battle_screens/ItemBattleCharacterHeroRevival.h"
#include "battle_screens/ItemBattleCharacterInGame.h"
#include "battle_screens/ItemBattleCharacterMonster.h"
#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupBattleResult.h"
#include "battle_screens/PopupStageSubjugation.h"
#include "battle_screens/PopupSubjugationBuff.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "data/player/BarracksData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/SubjugationData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleStage.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/Localize.h"
#include "data/tables/ShopPiggybank.h"
#include "data/tables/SubjugationStage.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "heroes_shop/PopupHeroList.h"
#include "tests/support/BattleFixture.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/widgets/AnimationEventReceive.h"
#include "ui/widgets/SwitchButton.h"

namespace {

// Rewards and shortages are named by a type and an index within it: money is {kCurrency, kMoney}
// and gems {kCurrency, kGems}. The reward test passes these to Init as parallel lists, and the gem
// shortage is expected under kGems.
constexpr int kCurrency = 1, kMoney = 1, kGems = 3, kItem = 3;

// Both loading steps are empty, so the village can be registered as the running game without
// loading a real one; Village() then hangs the fixture's field under it by hand.
class BedVillage : public InGameTycoon {
 public:
  void Load() override {}
  void LoadUI() override {}
};

class PopupBattleResultTest : public BattleFixture {
 protected:
  PopupBattleResultTest() {
    // The tests compare labels with these words, so each text must stay distinct. The {0} of the
    // last one takes the continue's health: with stage_continue_start_hp at 50 the popup reads
    // "Back with 50%".
    for (const auto& [key, words] :
         std::vector<std::pair<std::string, std::string>>{{"str_subjugation_btn_3", "Next"},
                                                          {"str_battle_lose_btn", "OK"},
                                                          {"str_battle_auto_toast_all", "Refilled"},
                                                          {"str_auto_battle_cancel", "Auto off"},
                                                          {"str_battle_lose_desc_1", "tip 1"},
                                                          {"str_battle_lose_desc_2", "tip 2"},
                                                          {"str_battle_lose_desc_3", "tip 3"},
                                                          {"str_battle_lose_desc_4", "tip 4"},
                                                          {"str_battle_lose_desc_5", "tip 5"},
                                                          {"str_recurrection_notice", "Back with {0}%"}})
      Text(key, words);
    // Several tests sit exactly on these values: a continue is tried with 10 gems and with 9, the
    // countdown label starts at "Next(5)", and the cost divisor of 10 turns a product cost of 1200
    // into a price of 120.
    Define("stage_continue_gem_value", 10);
    Define("stage_continue_start_hp", 50);
    Define("auto_battle_count_down", 5);
    Define("battle_stage_warning_value", 20);
    Define("barracks_production_cost_divide", 10);
    Define("subjugation_produce_unit_max_vlaue", 40);
    Define("sp_correction_value", 100);
    auto& screens = Kestovar::RewardScreens::Current();
    // A shortage is only recorded here, so a test can check which currency and amount were asked
    // for while no further screen covers the popup.
    screens.OpenInsufficient = [this](int idx, int need) { insufficient.emplace_back(idx, need); };
    // Main stages 1 to 3 and a hidden stage beside stage 2.
    for (int n = 1; n <= 3; ++n) Row(n, -1);
    // A sub of -1 marks a main stage and any other sub a stage beside it. Stage 3 is the last main
    // row, so a victory there has no next stage.
    Row(2, 1);
    auto piggy = std::make_shared<Kestovar::ShopPiggybankData>();
    // With a deposit of 10 and a limit of 100, a saved 45 is shown as 35 first and then rises to
    // 45, while a saved 100 counts as full.
    piggy->max(100);
    piggy->add_value(10);
    AddRow<Kestovar::ShopPiggybank>(piggy, "1");
    Village();
  }
  // The hook set in the constructor captures this fixture, so the screens must be reset before the
  // fixture is gone.
  ~PopupBattleResultTest() override { Kestovar::RewardScreens::Reset(); }

  std::shared_ptr<Kestovar::BattleStageData> Row(int num, int sub) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->chapter_group(1);
    row->stage_num(num);
    row->stage_sub(sub);
    row->boss(-1);
    row->monster_idx({kMelee, kRanged});
    row->appear_value({2, 1});
    // The row is keyed by both numbers, so stage 2 and the hidden stage 2-1 can stand in the same
    // table.
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), std::to_string(sub));
    return row;
  }
  void Gate(int idx, int stageNum, int value) {
    auto row = std::make_shared<Kestovar::ContentsOpenData>();
    row->idx(idx);
    row->stage(stageNum);
    row->value(value);
    AddRow<Kestovar::ContentsOpen>(row, std::to_string(idx));
  }
  // Links village, stage and field, so that code starting from the registered game reaches the
  // same Field() the tests change and inspect.
  void Village() {
    auto& v = engine::GameObject::Create("Village")->AddComponent<BedVillage>();
    root.InGameSystem().RegisteInGame(&v);
    auto& stageObject = engine::GameObject::Create("StageBG_01")->AddComponent<InGameStage>();
    stageObject.ingameBattle = &Field();
    v.curInGameStage = &stageObject;
  }
  // Barracks 1 and 3 open with one researched unit each (prices 120 and 80), barracks 2 closed.
  void Barracks(int maxUnit) {
    auto units = Kestovar::PlayerContext::Table<Kestovar::BarracksUnit>();
    // The divisor of 10 from the constructor makes these the prices 120 and 80 that the refill
    // test adds up.
    units->GetData(kMeleeUnit)->product_cost(1200);
    units->GetData(kTankerA)->product_cost(800);
    for (int b = 1; b <= 3; ++b) stage().BarracksState[b] = std::make_shared<BarracksData>(b, b != 2);
    stage().UpgradeData->ResearchComplete(kMeleeUnit);
    stage().UpgradeData->ResearchComplete(kTankerA);
    // Each case of the refill test calls this again, so the army bought in the case before has to
    // go first.
    stage().UnitList.Clear();
    stage().MAX_UNIT = maxUnit;
  }
  void Money(int value) { mode().Money().Value(engine::BigInteger(value)); }
  int MoneyLeft() { return std::stoi(mode().Money().Value().ToString()); }
  // This writes the stored switch, not an open popup. Call it before Open, because the popup acts
  // on the value while it is set up, for example when it fills the hero slots.
  static void AutoNext(int v) { engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoNextBattle, v); }
  static int AutoNext() { return engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoNextBattle, 0); }
  static int AutoPotion() { return engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoPotion, 0); }

  // The battle page on stage 1, its show over.
  PageBattle& Page() {
    PageBattle* page = nullptr;
    // The page arrives through a callback some steps later, so the pointer stays null until the
    // harness has stepped far enough. A failed wait is only recorded here, and the lines below
    // need the page.
    root.UISystem().OpenUI<PageBattle>([&](PageBattle& p) { page = &p; });
    EXPECT_TRUE(h.StepUntil([&] { return page != nullptr; }, 5));
    page->Set(1, -1, false);
    h.StepSeconds(0.6);
    // Its battle has come to its result; the field, without an army, would report one of its own.
    Field().OnResult = nullptr;
    // Set by hand because the field's own result callback has just been taken away; the popup
    // tests start from a battle that is over.
    page->EndBattle = true;
    return *page;
  }
  // The popup for an outcome, opened as the battle page opens it; its show has not run yet.
  PopupBattleResult& Open(bool win, int num, int sub, bool subjugation = false, bool retry = false,
                          std::vector<int> types = {}, std::vector<int> idxs = {},
                          std::vector<int> values = {}) {
    PopupBattleResult* popup = nullptr;
    // Init runs inside the opening callback, before the popup's show. What Init decides, such as
    // buttons, rewards and hero slots, can therefore be checked right after this returns, while
    // timed effects need further steps.
    root.UISystem().OpenUI<PopupBattleResult>([&](PopupBattleResult& p) {
      popup = &p;
      p.Init(win, num, sub, types, idxs, values, retry, subjugation);
    });
    EXPECT_TRUE(h.StepUntil([&] { return popup != nullptr; }, 5));
    return *popup;
  }
  // Shown in the popup's layout: the object and its parents are on, up to the screen's own parts,
  // which the show turns on once its animation begins.
  static bool Shown(const engine::GameObject* object) {
    // Walks from the object up to the root. A null object skips the loop and counts as not shown;
    // an object under no screen counts as shown if its whole chain is on.
    for (const engine::GameObject* o = object; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
      const engine::Transform* parent = o->transform().parent();
      // This test comes before the one for activeSelf on purpose: a direct child of the screen is
      // accepted even while it is off. For a button in a panel of the popup, the button's own
      // switch counts and the panel's does not.
      if (parent && parent->gameObject().GetComponent<Kestovar::UIBase>()) return true;
      if (!o->activeSelf()) return false;
    }
    return object != nullptr;
  }
  template <class T>
  static bool Shown(const engine::Ref<T>& c) {
    // A Ref to a GameObject is passed on as it is, while a component has to be asked for its
    // object. The choice is made at compile time, so the branch that does not fit the type is not
    // compiled. An empty reference gives false in both.
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return Shown(c.get());
    else
      return c && Shown(&c->gameObject());
  }
  // Unlike Shown, this asks whether the screen is really on at this moment. Closing takes time, so
  // the tests step about a second after a Hide before they expect false.
  static bool Open(const Kestovar::UIBase& screen) { return screen.gameObject().activeInHierarchy(); }
  std::string LastToast() {
    auto* toast = root.UISystem().GetUI<Kestovar::PopupToastmessage>();
    // A toast that has closed still exists with its old text, so it counts only while open;
    // otherwise a message from an earlier case would pass for a new one.
    return toast && Open(*toast) && toast->message ? toast->message->text() : "";
  }

  std::vector<std::pair<int, int>> insufficient;
};

// ---- What each outcome shows

TEST_F(PopupBattleResultTest, EachOutcomeShowsItsButtonsAndLooksAndClearsAutoNextWhereNoNextStageFollows) {
  struct Case {
    const char* name;
    bool win;
    int num, sub;
    bool gateStage;  // the hero-gacha gate stands at this stage, tutorial "3" not cleared
    bool ok, next, res, tip, victoryStage;
    int autoNextAfter;
  };
  // The gate case must come after the plain victory on the same stage 1, because Gate adds a row
  // that stays in the table for the rest of the test.
  const Case cases[] = {
      {"stage victory with a next stage", true, 1, -1, false, true, true, false, false, true, 1},
      {"last main stage", true, 3, -1, false, true, false, false, false, false, 0},
      {"hidden stage", true, 2, 1, false, true, false, false, false, false, 0},
      {"the gate stage before its tutorial", true, 1, -1, true, true, false, false, false, false, 0},
      {"stage defeat", false, 1, -1, false, true, false, true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.gateStage) Gate(3, 1, 1);
    // Set afresh for each case, since the outcomes without a next stage are expected to switch it
    // off and would leave 0 to the case after them.
    AutoNext(1);
    PopupBattleResult& popup = Open(c.win, c.num, c.sub);
    EXPECT_EQ(Shown(popup.okBtn), c.ok);
    EXPECT_EQ(Shown(popup.nextBtn), c.next);
    EXPECT_EQ(Shown(popup.resBtn), c.res);
    EXPECT_EQ(Shown(popup.loseTipText), c.tip);
    EXPECT_EQ(Shown(popup.backToWorldMapBtn), false);
    EXPECT_EQ(Shown(popup.victoryStageObj), c.victoryStage);
    EXPECT_EQ(Shown(popup.rewardObj), c.win);
    EXPECT_EQ(Shown(popup.defeatStageObj), !c.win);
    EXPECT_EQ(Shown(popup.gemObject), !c.win);
    EXPECT_EQ(popup.okText->text(), "OK");
    // Auto next is on in this case, yet the label is still the bare "Next", because the countdown
    // that adds a number starts only later in the show.
    if (c.next) {
      EXPECT_EQ(popup.nextBtnText->text(), "Next");
    }
    EXPECT_EQ(AutoNext(), c.autoNextAfter);
    popup.Hide();
    h.StepSeconds(1);
    // The gate row cannot be taken back, so finishing the tutorial is what opens the gate for the
    // cases that follow.
    if (c.gateStage) ClearTutorial("3");
  }
}

// The outcome's look: the popup's animator takes "Win" and, once the opening has played, stands in the
// look of the outcome; a reused popup plays the look of each showing afresh, and nothing is logged about
// the animator.
TEST_F(PopupBattleResultTest, EachShowingPlaysTheLookOfItsOutcomeOnceTheOpeningHasPlayed) {
  struct Case {
    const char* name;
    bool win, subjugation;
  };
  // Two defeats in a row show that a reused popup goes back to waiting even when the look it needs
  // is the one it already stands in. The last two cases show that the look follows the outcome and
  // not the kind of stage.
  const Case cases[] = {
      {"stage victory", true, false},   {"stage defeat", false, false}, {"another defeat", false, false},
      {"subjugation victory", true, true}, {"subjugation defeat", false, true},
  };
  // Earlier messages are dropped, so the search at the end covers only what these showings logged.
  h.ClearLogs();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopupBattleResult& popup = Open(c.win, 1, -1, c.subjugation);
    engine::anim::Animator& animator = *popup.activeAnimator;
    // The two looks are found by state name, in a layer above the base layer. Until the opening
    // has played, that same layer stands in "ResultWait".
    const int layer = animator.FindLayerOfState(c.win ? "Victory" : "Defeat");
    ASSERT_GT(layer, 0);
    EXPECT_EQ(animator.GetBool("Win"), c.win);
    // Still opening: no look yet, not even the last showing's.
    h.StepSeconds(0.1);
    EXPECT_EQ(animator.CurrentState(layer).name, "ResultWait");
    h.StepSeconds(0.4);
    EXPECT_EQ(animator.CurrentState(layer).name, c.win ? "Victory" : "Defeat");
    // The title animation replays the look from its start.
    h.StepSeconds(1);
    // The look must have run to its end first. Only then does a time below 0.5 after the next two
    // steps prove that it was started again and not merely still playing.
    ASSERT_GE(animator.CurrentState(layer).normalizedTime, 1.0f);
    popup.StartCoroutine(popup.PlayTitleAnimation(c.win ? "Victory" : "Defeat"));
    h.Step(2);
    EXPECT_LT(animator.CurrentState(layer).normalizedTime, 0.5f);
    popup.Hide();
    h.StepSeconds(1);
  }
  for (const auto& entry : h.logs())
    EXPECT_EQ(entry.message.find("Animator"), std::string::npos) << entry.message;
}

TEST_F(PopupBattleResultTest, ASubjugationVictoryShowsOneRevivalRowPerActiveHeroButtonAndItsWayOn) {
  auto subjRow = [this](int order) {
    auto row = std::make_shared<Kestovar::SubjugationStageData>();
    row->order(order);
    row->subjugation_chapter(1);
    // Only stage 2 has the ad choice. With stage 1 cleared, Next leads to stage 2, so the buff
    // popup is expected to open with adComp on.
    row->ad_choice(order == 2 ? 1 : 0);
    AddRow<Kestovar::SubjugationStage>(row, std::to_string(order));
  };
  subjRow(1);
  subjRow(2);
  SubjugationData& party = *mode().Subjugation();
  party.CurChapter = 1;
  // Maps a chapter to the last stage cleared in it. Chapter 1 stands at stage 1, which makes stage
  // 2 the one that follows; the sub of -1 given to Open plays no part in that.
  party.ClearStage = {{1, 1}};
  PageBattle& page = Page();
  ASSERT_GE(page.heroItems.size(), 7u);
  for (size_t i = 0; i < page.heroItems.size(); ++i) {
    // The active buttons are spread with gaps between them. The rows are filled without gaps, so
    // the second row must show button 2 with index 102 and not button 1 with index 101.
    page.heroItems[i]->gameObject().SetActive(i == 0 || i == 2 || i == 5);
    page.heroItems[i]->tableIdx = static_cast<int>(100 + i);
  }
  PopupBattleResult& popup = Open(true, 1, -1, true);
  int rows = 0;
  for (const auto& row : popup.revivalItems) rows += Shown(row) ? 1 : 0;
  EXPECT_EQ(rows, 3);
  // All seven rows exist; the four without an active hero are only hidden.
  ASSERT_EQ(popup.revivalItems.size(), 7u);
  EXPECT_EQ(popup.revivalItems[1]->slotIndex, 102);
  EXPECT_TRUE(Shown(popup.nextBtn));
  EXPECT_TRUE(Shown(popup.backToWorldMapBtn));
  EXPECT_FALSE(Shown(popup.okBtn));
  EXPECT_FALSE(Shown(popup.resBtn));
  EXPECT_TRUE(Shown(popup.victorySubjObj));

  // Next saves and ends the battle, then the buff choice for the next stage starts it.
  popup.OnClickNext();
  PopupSubjugationBuff* buff = nullptr;
  ASSERT_TRUE(
      h.StepUntil([&] { return (buff = root.UISystem().GetUI<PopupSubjugationBuff>()) != nullptr; }, 2));
  EXPECT_TRUE(buff->adComp);
  EXPECT_EQ(buff->stageChapter, 1);
  EXPECT_EQ(buff->stageIdx, 2);
  EXPECT_FALSE(buff->openAtStart);
  h.StepSeconds(1);
  EXPECT_FALSE(Open(popup));
  // The page takes the new stage from this click, not from Next. For a subjugation the page's
  // stageNum is the chapter and its stageSub the stage, here 1 and 2.
  buff->OnClickStart();
  h.StepSeconds(1);
  EXPECT_TRUE(page.subjugation);
  EXPECT_EQ(page.stageNum, 1);
  EXPECT_EQ(page.stageSub, 2);
}

TEST_F(PopupBattleResultTest, TheNextBuffChoiceStartsTheStageItEndsOnAndAnyOtherCloseReturnsToTheIslands) {
  for (int order = 1; order <= 3; ++order) {
    auto row = std::make_shared<Kestovar::SubjugationStageData>();
    row->order(order);
    row->subjugation_chapter(1);
    AddRow<Kestovar::SubjugationStage>(row, std::to_string(order));
  }
  SubjugationData& party = *mode().Subjugation();
  party.CurChapter = 1;
  // Both ways of closing the buff choice run through the same steps. Starting comes first and
  // leaves the page open, so the second pass asks for the page again with Page().
  for (bool start : {true, false}) {
    SCOPED_TRACE(start);
    // Put back on every pass, because the skip below moves the cleared stage of this chapter on to
    // 2.
    party.ClearStage = {{1, 1}};
    PageBattle& page = Page();
    PopupBattleResult& popup = Open(true, 1, -1, true);
    popup.OnClickNext();
    PopupSubjugationBuff* buff = nullptr;
    ASSERT_TRUE(
        h.StepUntil([&] { return (buff = root.UISystem().GetUI<PopupSubjugationBuff>()) != nullptr; }, 2));
    h.StepSeconds(1);
    // A skip of stage 2 there moves the choice on to stage 3, as its reward popup's close does.
    party.SetClearStage(1, 2);
    // The choice was opened for stage 2 and now stands on stage 3. The start has to follow where
    // the choice ends, so the page is expected on stage 3 and not on the stage Next was pressed
    // for.
    buff->Init(false, 1, 3, -1);
    party.IsStart.Value(true);
    // A started run with a counted army gives the close something to lose; both are compared after
    // the page has gone.
    for (int i = 0; i < 3; ++i) party.UnitList.Add(kMeleeUnit);
    const int army = party.UnitList.Count();
    if (start)
      buff->OnClickStart();
    else
      buff->Hide();
    h.StepSeconds(1);
    if (start) {
      EXPECT_TRUE(Open(page));
      EXPECT_EQ(page.stageSub, 3);
      continue;
    }
    EXPECT_FALSE(Open(page));
    // The run and the army Next saved go on.
    EXPECT_TRUE(party.IsStart.Value());
    EXPECT_EQ(party.UnitList.Count(), army);
    auto* islands = root.UISystem().GetUI<PopupStageSubjugation>();
    ASSERT_NE(islands, nullptr);
    EXPECT_TRUE(Open(*islands));
    islands->Hide();
    h.StepSeconds(1);
  }
}

TEST_F(PopupBattleResultTest, AfterTheLastSubjugationStageOnlyTheWorldMapRemains) {
  auto row = std::make_shared<Kestovar::SubjugationStageData>();
  row->order(1);
  row->subjugation_chapter(1);
  // Stage 1 is the chapter's only row and is already cleared, so the stage after it has no row and
  // Next is not offered.
  AddRow<Kestovar::SubjugationStage>(row, "1");
  SubjugationData& party = *mode().Subjugation();
  party.CurChapter = 1;
  party.ClearStage = {{1, 1}};
  PageBattle& page = Page();
  PopupBattleResult& popup = Open(true, 1, -1, true);
  EXPECT_FALSE(Shown(popup.nextBtn));
  EXPECT_TRUE(Shown(popup.backToWorldMapBtn));
  // Next, reached anyway, starts nothing for a stage without a row.
  popup.OnClickNext();
  h.StepSeconds(1);
  EXPECT_EQ(root.UISystem().GetUI<PopupSubjugationBuff>(), nullptr);
  EXPECT_TRUE(Open(popup));
  popup.OnClickWorldMap();
  ASSERT_TRUE(h.StepUntil([&] { return root.UISystem().GetUI<PopupStageSubjugation>() != nullptr; }, 2));
  h.StepSeconds(1);
  EXPECT_FALSE(Open(popup));
  EXPECT_FALSE(Open(page));
}

// Differs from a stage defeat, which also offers the continue and shows the gems and the stage's
// defeat part. OK and the tip are common to both.
TEST_F(PopupBattleResultTest, ASubjugationDefeatShowsOkAndTheTipOnly) {
  PopupBattleResult& popup = Open(false, 1, -1, true);
  EXPECT_TRUE(Shown(popup.okBtn));
  EXPECT_TRUE(Shown(popup.loseTipText));
  EXPECT_FALSE(Shown(popup.resBtn));
  EXPECT_FALSE(Shown(popup.nextBtn));
  EXPECT_FALSE(Shown(popup.gemObject));
  EXPECT_FALSE(Shown(popup.defeatStageObj));
}

TEST_F(PopupBattleResultTest, OkAndContinueIgnoreTapsUntilOnePointOneSecondsAfterInit) {
  PopupBattleResult& popup = Open(false, 1, -1);
  // One second lies just before the limit and the 0.2 seconds below lead just past it, so the pair
  // of checks holds the delay to about 1.1 seconds.
  h.StepSeconds(1.0);
  EXPECT_FALSE(popup.okBtn->interactable());
  EXPECT_FALSE(popup.resBtn->interactable());
  h.StepSeconds(0.2);
  EXPECT_TRUE(popup.okBtn->interactable());
  EXPECT_TRUE(popup.resBtn->interactable());
}

TEST_F(PopupBattleResultTest, TheContinueIsHiddenWhileTheFirstTutorialRuns) {
  tutorial->active = "1";
  PopupBattleResult& popup = Open(false, 1, -1);
  EXPECT_FALSE(Shown(popup.resBtn));
}

// ---- Rewards

TEST_F(PopupBattleResultTest, OnlyAFirstTryStageVictoryShowsTheComputedMoneyBecauseOnlyItWasPaidSo) {
  Barracks(10);
  const std::string computed =
      Kestovar::ItemReward::AmountText(kCurrency, kMoney, ProjectUtility::GetStageMoneyReward());
  const std::string table = Kestovar::ItemReward::AmountText(kCurrency, kMoney, engine::BigInteger(7));
  // The computed amount has to differ in text from the table's 7, or the cases below could not
  // tell which of the two is shown.
  ASSERT_NE(computed, table);
  struct Case {
    bool subjugation, retry;
    std::string shown;
  };
  for (const Case& c : {Case{false, false, computed}, Case{false, true, table}, Case{true, false, table}}) {
    SCOPED_TRACE(c.subjugation * 10 + c.retry);
    // The three lists run in parallel: entry 0 is 7 money, entry 1 is 5 gems. Two entries leave
    // the third reward item hidden. Only the money can be replaced by the computed amount; the
    // gems show the table's 5 in every case.
    PopupBattleResult& popup =
        Open(true, 1, -1, c.subjugation, c.retry, {kCurrency, kCurrency}, {kMoney, kGems}, {7, 5});
    ASSERT_TRUE(Shown(popup.rewardItems[0]));
    EXPECT_TRUE(Shown(popup.rewardItems[1]));
    EXPECT_FALSE(Shown(popup.rewardItems[2]));
    EXPECT_EQ(popup.rewardItems[0]->rewardText->text(), c.shown);
    EXPECT_EQ(popup.rewardItems[1]->rewardText->text(),
              Kestovar::ItemReward::AmountText(kCurrency, kGems, engine::BigInteger(5)));
    popup.Hide();
    h.StepSeconds(1);
  }
}

// ---- Continue

TEST_F(PopupBattleResultTest, AContinueWithExactlyThePriceSpendsItLogsItAndRevivesTheBattle) {
  PageBattle& page = Page();
  // Exactly the price, so a check that asked for more than the price would fail here. The test
  // after this one has 9 and covers the other side.
  user().Cash.Value(10);
  PopupBattleResult& popup = Open(false, 1, -1);
  EXPECT_EQ(popup.retryCostText->text(), "10");
  EXPECT_EQ(popup.resText->text(), "Back with 50%");
  // Waits out the 1.1 seconds during which the continue button ignores taps.
  h.StepSeconds(1.2);
  popup.CheckResurrectionGemUse();
  Kestovar::PopupMessage* message = nullptr;
  ASSERT_TRUE(
      h.StepUntil([&] { return (message = root.UISystem().GetUI<Kestovar::PopupMessage>()) != nullptr; }, 2));
  // The message gets time to finish its own opening before its button is tapped.
  h.StepSeconds(0.6);
  // Set again right before the tap, so the false read afterwards can only come from the continue
  // itself.
  page.EndBattle = true;
  ASSERT_TRUE(h.Tap(*message->YesBtn));
  EXPECT_EQ(user().Cash.Value(), 0);
  EXPECT_FALSE(page.EndBattle);
  // The checks inside the loop run only if the event is there, so the flag is needed to make a
  // missing event fail the test.
  bool logged = false;
  for (const auto& e : *events)
    if (e.name == "m_use_gem") {
      logged = true;
      EXPECT_EQ(e.Param("use_gem_count"), "10");
      EXPECT_EQ(e.Param("purchase_popup_type"), "popup");
    }
  EXPECT_TRUE(logged);
  h.StepSeconds(1);
  EXPECT_FALSE(Open(popup));
  EXPECT_TRUE(insufficient.empty());

  // The next defeat asks the same price again.
  PopupBattleResult& again = Open(false, 1, -1);
  // The price does not rise with use: after one paid continue it is still 10 and the button is
  // offered again.
  EXPECT_EQ(again.retryCostText->text(), "10");
  EXPECT_TRUE(Shown(again.resBtn));
}

TEST_F(PopupBattleResultTest, AContinueOneGemShortAsksForGemsAndKeepsThePopup) {
  PageBattle& page = Page();
  user().Cash.Value(9);
  // Emptied so that the count of one below stands for this click alone.
  sound->played.clear();
  PopupBattleResult& popup = Open(false, 1, -1);
  h.StepSeconds(1.2);
  page.EndBattle = true;
  popup.OnClickResurrection();
  EXPECT_EQ(user().Cash.Value(), 9);
  // The request names the full price of 10, not the single gem that is missing.
  EXPECT_EQ(insufficient, (std::vector<std::pair<int, int>>{{kGems, 10}}));
  EXPECT_EQ(Played("ui_vorel_basic_btn").size(), 1u);
  EXPECT_TRUE(page.EndBattle);
  h.StepSeconds(1);
  EXPECT_TRUE(Open(popup));
}

// ---- Defeat tip

TEST_F(PopupBattleResultTest, TheDefeatTipTakesTheFirstMatch) {
  // The strength of stage 1's monsters is the limit for the first tip; the cases use exactly this
  // value and one less.
  const int monsters = ProjectUtility::GetMonsterStageSp(1, -1);
  ASSERT_GT(monsters, 0);
  struct Case {
    bool subjugation;
    int sp;
    bool oneType, maxUnit, maxUpgrade;
    const char* tip;
  };
  // The order of the checks shows in the overlaps. Being weaker than the monsters wins over an
  // army of one type, and equal strength is not weaker. A subjugation skips the strength check, so
  // even 0 gives tip 2. After that a missing full army gives tip 3, missing upgrades tip 4, and an
  // army with nothing left to improve tip 5.
  const Case cases[] = {
      {false, monsters - 1, true, false, true, "tip 1"},
      {false, monsters, true, false, true, "tip 2"},
      {true, 0, true, false, true, "tip 2"},
      {false, monsters, false, false, true, "tip 3"},
      {false, monsters, false, true, true, "tip 5"},
      {false, monsters, false, true, false, "tip 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    PopupBattleResult& popup = Open(false, 1, -1, c.subjugation);
    popup.CheckLoseTip(c.sp, c.oneType, c.maxUnit, c.maxUpgrade);
    EXPECT_EQ(popup.loseTipText->text(), c.tip);
  }
}

TEST_F(PopupBattleResultTest, TheShopShortcutShowsWithTheGachaGateAndLeavesWithTheShopChosen) {
  PageBattle& page = Page();
  PopupBattleResult& closed = Open(false, 1, -1);
  EXPECT_FALSE(Shown(closed.loseTipShortCutShop));
  // The shortcut depends on this tutorial, and the popup looks at it when it is set up, so the
  // popup is opened a second time.
  ClearTutorial("3");
  PopupBattleResult& popup = Open(false, 1, -1);
  ASSERT_TRUE(Shown(popup.loseTipShortCutShop));
  EXPECT_FALSE(popup.IsSelectShortCut());
  EXPECT_FALSE(popup.GetShortCutAction());
  // Switched on by hand, so that finding it off after the click shows the click itself locks the
  // button against a second tap.
  popup.loseTipShortCutShop->interactable(true);
  popup.OnClickLoseTipShortCutShop();
  EXPECT_TRUE(popup.IsSelectShortCut());
  EXPECT_TRUE(popup.GetShortCutAction());
  EXPECT_FALSE(popup.loseTipShortCutShop->interactable());
  h.StepSeconds(1);
  EXPECT_FALSE(Open(popup));
  EXPECT_FALSE(Open(page));
}

// ---- Piggy bank

TEST_F(PopupBattleResultTest, ThePiggyBankShowsTheAmountBeforeTheDepositAndRisesToItAtItsAnimationsEvent) {
  ClearTutorial("3");
  // The saved amount already holds this battle's deposit of 10, so the popup starts at 45 - 10 =
  // 35.
  user().PiggyBankSave.Value(45);
  PopupBattleResult& popup = Open(true, 3, -1);
  ASSERT_TRUE(Shown(popup.piggyAnim));
  EXPECT_EQ(popup.piggyValueText->text(), "35");
  EXPECT_FLOAT_EQ(popup.piggySlider->value(), 35);
  EXPECT_TRUE(Shown(popup.piggyNotFullObject));
  EXPECT_FALSE(Shown(popup.piggyFullObject));
  // The animation's event starts the rise; every step shows a whole number.
  bool between = false;
  // Checked after every step, so a text and a slider that drift apart by a fraction are caught in
  // the middle of the rise. The flag proves that values between 35 and 45 were seen and the amount
  // did not simply jump.
  for (int i = 0; i < 120; ++i) {
    h.Step();
    const std::string text = popup.piggyValueText->text();
    const int v = std::stoi(text);
    EXPECT_FLOAT_EQ(popup.piggySlider->value(), static_cast<float>(v));
    between = between || (v > 35 && v < 45);
  }
  EXPECT_TRUE(between);
  EXPECT_EQ(popup.piggyValueText->text(), "45");
}

TEST_F(PopupBattleResultTest, AFullPiggyBankShowsItsFullLookWithoutRising) {
  ClearTutorial("3");
  // The limit itself. Taking the deposit off would give 90, but a full bank is expected to show
  // 100 from the start.
  user().PiggyBankSave.Value(100);
  PopupBattleResult& popup = Open(true, 3, -1);
  EXPECT_EQ(popup.piggyValueText->text(), "100");
  EXPECT_TRUE(Shown(popup.piggyFullObject));
  EXPECT_FALSE(Shown(popup.piggyNotFullObject));
  // Fires the event by hand, which would start the rise in a bank that is not full; here it must
  // change nothing.
  popup.piggyAnimRecv->OnAnimationEvent();
  h.StepSeconds(1);
  EXPECT_EQ(popup.piggyValueText->text(), "100");
  EXPECT_FLOAT_EQ(popup.piggySlider->value(), 100);
}

TEST_F(PopupBattleResultTest, ThePiggyBankWaitsForItsGateAndTheStageAfterTheGachaGate) {
  struct Case {
    const char* name;
    bool tutorial3;
    bool gateRow;  // ContentsOpen row 3 at stage 1
    bool stage2Cleared;
    bool subjugation;
    bool shown;
  };
  // The cases build on each other, since a cleared tutorial, the gate row and a cleared stage stay
  // for the rest of the test. The case without a gate row must therefore precede those with one.
  // By the last case everything is open, so only the subjugation can be what hides the bank.
  const Case cases[] = {
      {"gate closed", false, false, false, false, false},
      {"no gate row", true, false, false, false, true},
      {"stage after the gate not cleared", true, true, false, false, false},
      {"stage after the gate cleared", true, true, true, false, true},
      {"subjugation victory", true, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.tutorial3 &&
        std::find(user().Tutorial.begin(), user().Tutorial.end(), "3") == user().Tutorial.end())
      ClearTutorial("3");
    // The table does not exist until the first gate row is added, so its absence tells that the
    // row is still missing and keeps it from being added twice.
    if (c.gateRow && !Kestovar::PlayerContext::Table<Kestovar::ContentsOpen>()) Gate(3, 1, 1);
    // The gate stands at stage 1, so stage 2 is the stage after it that has to be cleared.
    if (c.stage2Cleared) stage().stageState.Add({2, -1}, std::make_shared<StageClearData>(2, -1, true, 1));
    PopupBattleResult& popup = Open(true, 3, -1, c.subjugation);
    EXPECT_EQ(Shown(popup.piggyAnim), c.shown);
    popup.Hide();
    h.StepSeconds(1);
  }
}

// ---- Leaving

TEST_F(PopupBattleResultTest, StageNextEndsTheBattleAndSetsThePageToTheNextStage) {
  PageBattle& page = Page();
  PopupBattleResult& popup = Open(true, 1, -1);
  ASSERT_NE(popup.nextStageTd, nullptr);
  popup.OnClickNext();
  // The page changes within the click, before the popup has finished closing; the second of steps
  // below is only for the popup.
  EXPECT_EQ(page.stageNum, 2);
  EXPECT_EQ(page.stageSub, -1);
  EXPECT_FALSE(page.subjugation);
  h.StepSeconds(1);
  EXPECT_FALSE(Open(popup));
  EXPECT_TRUE(Open(page));
}

TEST_F(PopupBattleResultTest, OkLeavesTheBattle) {
  PageBattle& page = Page();
  PopupBattleResult& popup = Open(false, 1, -1);
  popup.OnClickClose();
  h.StepSeconds(1);
  EXPECT_FALSE(Open(popup));
  EXPECT_FALSE(Open(page));
  EXPECT_FALSE(popup.IsSelectShortCut());
}

// ---- Preparation: army refill

TEST_F(PopupBattleResultTest, TheRefillBuysOneUnitAtATimeAfterHalfASecondAndToastsOnlyAFullArmy) {
  struct Case {
    const char* name;
    int money, maxUnit, autoNext;
    int bought;
    bool toast;
  };
  // The full army of four costs 120 + 80 + 120 + 80 = 400. With 320 the third purchase leaves
  // exactly 0, so the fourth unit stays unbought and the army is not full, which means no toast. A
  // limit of 0 is full from the start and toasts without buying anything.
  const Case cases[] = {
      {"money for all", 1000, 4, 0, 4, true},
      {"money for three", 320, 4, 0, 3, false},
      {"auto next on", 1000, 4, 1, 4, true},
      {"already full", 1000, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Barracks(c.maxUnit);
    Money(c.money);
    AutoNext(c.autoNext);
    PopupBattleResult& popup = Open(true, 1, -1);
    // The price is known as soon as the popup is set up and covers only the units the money
    // reaches: 320 when three can be paid, 0 when there is no room.
    EXPECT_EQ(popup.totalUnitPrice, engine::BigInteger(c.bought == 4 ? 400 : c.bought == 3 ? 320 : 0));
    // The show runs, then half a second passes before the first purchase.
    h.StepSeconds(0.45);
    EXPECT_EQ(stage().UnitList.Count(), 0);
    EXPECT_EQ(LastToast(), "");
    ASSERT_TRUE(h.StepUntil([&] { return stage().UnitList.Count() == c.bought; }, 2));
    // Further time passes after the expected count is reached, to catch a purchase too many.
    h.StepSeconds(0.5);
    EXPECT_EQ(stage().UnitList.Count(), c.bought);
    // Paid for, one price per barracks in turn: 120 (melee), 80 (tanker), 120, 80.
    const int prices[] = {120, 80, 120, 80};
    int spent = 0;
    for (int i = 0; i < c.bought; ++i) spent += prices[i];
    EXPECT_EQ(MoneyLeft(), c.money - spent);
    EXPECT_EQ(LastToast(), c.toast ? "Refilled" : "");
    EXPECT_EQ(popup.unitCountText->text(), std::to_string(c.bought) + "/" + std::to_string(c.maxUnit));
    // With auto next on, the countdown may be running by now; it is stopped so that it cannot act
    // after the popup is hidden.
    popup.SetCountDown(false);
    popup.Hide();
    // Longer than the usual second, so that the toast has closed as well. The next case expects no
    // toast at its start.
    h.StepSeconds(2.5);
  }
}

// ---- Preparation: heroes and auto next

TEST_F(PopupBattleResultTest, AutoNextFillsAnEmptySlotWithTheStrongestFreeHero) {
  OwnHero(kHero, 100)->HeroSp = 100;
  OwnHero(kHero2, 300)->HeroSp = 300;
  // Only the first two slots are open. There are two free heroes for them, with strengths of 100
  // and 300.
  stage().activeHeroSlot.Value(2);
  Slot({-1, -1, -1, -1, -1});
  struct Case {
    int autoNext;
    std::vector<int> slots;
  };
  // With auto next off the empty slots stay empty. With it on they are filled from the strongest
  // down: 300 goes to slot 0 and 100 to slot 1.
  for (const Case& c : {Case{0, {-1, -1}}, Case{1, {kHero2, kHero}}}) {
    SCOPED_TRACE(c.autoNext);
    Slot({-1, -1, -1, -1, -1});
    AutoNext(c.autoNext);
    PopupBattleResult& popup = Open(true, 1, -1);
    // Read without further steps, since the slots are filled while the popup is set up and not
    // during its show.
    EXPECT_EQ(stage().HeroSlot[0], c.slots[0]);
    EXPECT_EQ(stage().HeroSlot[1], c.slots[1]);
    // The locked third slot stays empty.
    EXPECT_EQ(stage().HeroSlot[2], -1);
    EXPECT_EQ(popup.heroCharList[0]->HeroIdx(), c.slots[0]);
    popup.SetCountDown(false);
    popup.Hide();
    h.StepSeconds(1);
  }
}

TEST_F(PopupBattleResultTest, AFallenHeroIsReplacedByAFreeOneOrReturnsWhenThereIsNone) {
  auto fallen = OwnHero(kHero, 100);
  // Stronger than the 300 of the hero who replaces it later, so the replacement cannot be
  // explained by strength alone.
  fallen->HeroSp = 500;
  stage().activeHeroSlot.Value(1);
  auto& unit = engine::GameObject::Create("HeroUnit")->AddComponent<PlayerUnit>();
  unit.UnitIndex = kHero;
  // The second value is 0 here, and the check below makes sure the field really counts this hero
  // as dead before the popup is opened.
  unit.SetStat(1000, 0, 100, 1, 1000, 1000);
  Field().HeroUnits.emplace_back(&unit);
  ASSERT_TRUE(Field().IsHeroDead(kHero));
  AutoNext(1);
  // Alone, the fallen hero comes back to its slot.
  Slot({kHero, -1, -1, -1, -1});
  PopupBattleResult& alone = Open(true, 1, -1);
  EXPECT_EQ(stage().HeroSlot[0], kHero);
  alone.SetCountDown(false);
  alone.Hide();
  h.StepSeconds(1);
  // With a free hero in better health, that one takes the slot.
  fallen->CurHp = 1;
  OwnHero(kHero2, 300)->HeroSp = 300;
  // The switch is set again, so the second showing does not depend on what the first one left
  // stored.
  AutoNext(1);
  PopupBattleResult& popup = Open(true, 1, -1);
  EXPECT_EQ(stage().HeroSlot[0], kHero2);
  popup.SetCountDown(false);
}

TEST_F(PopupBattleResultTest, TheCountdownCountsFiveDownLocksOkFromThreeAndStartsTheNextStage) {
  PageBattle& page = Page();
  AutoNext(1);
  PopupBattleResult& popup = Open(true, 1, -1);
  // Waits for the label instead of a fixed time, so the one-second steps below are counted from
  // the start of the countdown.
  ASSERT_TRUE(h.StepUntil([&] { return popup.nextBtnText->text() == "Next(5)"; }, 2));
  EXPECT_TRUE(popup.okBtn->interactable());
  h.StepSeconds(1.0);
  EXPECT_EQ(popup.nextBtnText->text(), "Next(4)");
  EXPECT_TRUE(popup.okBtn->interactable());
  h.StepSeconds(1.0);
  EXPECT_EQ(popup.nextBtnText->text(), "Next(3)");
  EXPECT_FALSE(popup.okBtn->interactable());
  // Locking OK at three does not start the stage yet; the page changes only when the count has run
  // out, with the label at "Next(0)".
  EXPECT_EQ(page.stageNum, 1);
  const bool started = h.StepUntil([&] { return page.stageNum == 2; }, 3.5);
  ASSERT_TRUE(started);
  EXPECT_EQ(popup.nextBtnText->text(), "Next(0)");
}

TEST_F(PopupBattleResultTest, SetCountDownOffStopsTheCountAndGivesOkAndTheLabelBack) {
  AutoNext(1);
  PopupBattleResult& popup = Open(true, 1, -1);
  // Long enough for the show and the first two counts, so OK is locked by now and its release
  // below means something.
  h.StepSeconds(3.2);
  ASSERT_FALSE(popup.okBtn->interactable());
  popup.SetCountDown(false);
  EXPECT_TRUE(popup.okBtn->interactable());
  EXPECT_EQ(popup.nextBtnText->text(), "Next");
  // The remaining count would have ended within this time, so an unchanged label and an open popup
  // show that it is really stopped.
  h.StepSeconds(3);
  EXPECT_EQ(popup.nextBtnText->text(), "Next");
  EXPECT_TRUE(Open(popup));
}

TEST_F(PopupBattleResultTest, TappingAHeroRowDuringTheCountdownCancelsAutoNextBeforeTheListOpens) {
  OwnHero(kHero, 100);
  stage().activeHeroSlot.Value(2);
  Slot({kHero, -1, -1, -1, -1});
  // No free hero remains: slot 1 stays empty.
  AutoNext(1);
  PopupBattleResult& popup = Open(true, 1, -1);
  h.StepSeconds(1.5);
  ASSERT_EQ(stage().HeroSlot[1], -1);
  // Calls the row's event with its slot number. The switch, the stored value and the label are
  // checked before any step, which shows they change within the tap and not when the list appears.
  popup.heroCharList[1]->clickEvent(1);
  EXPECT_EQ(AutoNext(), 0);
  EXPECT_FALSE(popup.autoNextBtnSwitch->IsOn());
  EXPECT_EQ(popup.nextBtnText->text(), "Next");
  h.Step(2);
  EXPECT_EQ(LastToast(), "Auto off");
  ASSERT_TRUE(h.StepUntil([&] { return root.UISystem().GetUI<PopupHeroList>() != nullptr; }, 2));
  EXPECT_EQ(root.UISystem().GetUI<PopupHeroList>()->selectedSlot, 1);
  // Longer than a whole countdown of five, so a count still running behind the list would have
  // left the popup by now.
  h.StepSeconds(6);
  EXPECT_TRUE(Open(popup));
}

TEST_F(PopupBattleResultTest, TurningAutoNextOnTurnsAutoPotionAndAutoRespawnOn) {
  OwnHero(kHero, 100);
  Slot({kHero, -1, -1, -1, -1});
  // A slotted hero and an owned potion are both needed here, since auto potion turns itself off
  // again when either is missing.
  Potions(301, 2);
  engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoRespawn, 0);
  AutoNext(0);
  PopupBattleResult& popup = Open(true, 1, -1);
  h.StepSeconds(1);
  ASSERT_FALSE(popup.autoPotionToggle->isOn());
  // Goes through the button's own event, so the test also covers that the button is connected to
  // its handler.
  popup.autoNextBattleBtn->onClick.Invoke();
  EXPECT_EQ(AutoNext(), 1);
  EXPECT_TRUE(popup.autoNextBtnSwitch->IsOn());
  EXPECT_TRUE(popup.autoPotionToggle->isOn());
  EXPECT_EQ(AutoPotion(), 1);
  EXPECT_EQ(engine::Preferences::GetInt(PageBattle::saveKeyBattleAutoRespawn, 0), 1);
  popup.SetCountDown(false);
}

// ---- Potions

class PotionResultTest : public PopupBattleResultTest {
 protected:
  PotionResultTest() {
    // Rows in table order: 60 s, 600 s and a broken one of 0 s.
    Potion(301, 60);
    Potion(302, 600);
    // A potion of 0 s fits any remaining time without shortening it, so it has to be skipped. The
    // first potion case owns three of them and expects all three to be left.
    Potion(303, 0);
  }
  void Potion(int idx, int seconds) {
    auto row = std::make_shared<Kestovar::PotionData>();
    row->idx(idx);
    row->recovery_time(seconds);
    AddRow<Kestovar::Potion>(row, std::to_string(idx));
  }
  // A slotted hero recovering for `seconds` more.
  std::shared_ptr<HeroData> Recovering(int seconds) {
    auto hero = OwnHero(kHero, 100, 2000);
    // The recovery is stored as the moment it ends, not as a length of time. CheckRecovery follows
    // the assignment so that the hero takes the new end into account.
    hero->recoveryTime = TimeSystem::GetCurTime().AddSeconds(seconds);
    hero->CheckRecovery();
    stage().activeHeroSlot.Value(1);
    Slot({kHero, -1, -1, -1, -1});
    return hero;
  }
  // Seconds taken off the recovery end since `end` ticks.
  static int Removed(const HeroData& hero, int64_t end) {
    // Positive when the end has moved earlier, in whole seconds with the rest cut off. The caller
    // has to note `end` before a potion can act.
    return static_cast<int>((end - hero.recoveryTime.Ticks()) / engine::TimeSpan::TicksPerSecond);
  }
  int Count(int item) {
    // Empty entries are passed over, and an item that is not in the list counts as 0.
    for (const auto& i : mode().ItemData())
      if (i && i->ItemID == item) return i->Count;
    return 0;
  }
};

TEST_F(PotionResultTest, ThePanelShowsTheOwnedCountsAndAutoPotionCannotStayOnWithoutPotions) {
  Recovering(100);
  Potions(302, 4);
  PopupBattleResult& popup = Open(true, 1, -1);
  ASSERT_EQ(popup.potionTextArr.size(), 3u);
  EXPECT_EQ(popup.potionTextArr[0]->text(), "0");
  EXPECT_EQ(popup.potionTextArr[1]->text(), "4");
  EXPECT_EQ(popup.potionTextArr[2]->text(), "0");
  h.StepSeconds(1);
  // No slotted hero: the toggle springs back.
  Slot({-1, -1, -1, -1, -1});
  popup.autoPotionToggle->isOn(true);
  // Even while the toggle is still on, the stored switch stays 0, so the next battle does not take
  // over a choice that could not be kept.
  EXPECT_EQ(AutoPotion(), 0);
  h.Step(3);
  EXPECT_FALSE(popup.autoPotionToggle->isOn());
  EXPECT_EQ(AutoPotion(), 0);
}

TEST_F(PotionResultTest, AutoNextWithNoPotionsTurnsAutoPotionOnAndAtOnceOffAgain) {
  Recovering(100);
  AutoNext(0);
  PopupBattleResult& popup = Open(true, 1, -1);
  h.StepSeconds(1);
  // A hero is recovering but no potion is owned. Auto next turns auto potion on as usual, and the
  // missing potions turn it off again within the next steps.
  popup.OnClickAutoNextBattle();
  h.Step(3);
  EXPECT_FALSE(popup.autoPotionToggle->isOn());
  EXPECT_EQ(AutoPotion(), 0);
  popup.SetCountDown(false);
}

TEST_F(PotionResultTest, AutoPotionUsesTheLargestFittingPotionsFirstAndOnlyOnceAcrossInitAndShow) {
  struct Case {
    const char* name;
    int left;
    int owned301, owned302, owned303;
    int after301, after302, after303;
    int removed;
  };
  // For 1300 s left, two potions of 600 s take 1200 and one of 60 s brings the rest of 100 down to
  // 40. Another 60 would be more than is left, so four small ones stay and 1260 s are removed. For
  // 100 s a potion of 600 s is too large and nothing is used.
  const Case cases[] = {
      {"two large then one small, 40 s kept", 1300, 5, 2, 3, 4, 0, 3, 1260},
      {"no potion fits", 100, 0, 3, 0, 0, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counts are compared as absolute numbers, so potions left from the case before have to
    // go.
    mode().ItemData().Clear();
    auto hero = Recovering(c.left);
    const int64_t end = hero->recoveryTime.Ticks();
    if (c.owned301) Potions(301, c.owned301);
    if (c.owned302) Potions(302, c.owned302);
    if (c.owned303) Potions(303, c.owned303);
    // The switch is on from the last battle: Init turns the toggle on, the show charges again.
    engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoPotion, 1);
    PopupBattleResult& popup = Open(true, 1, -1);
    // Taken at once.
    EXPECT_EQ(Count(301), c.after301);
    EXPECT_EQ(Count(302), c.after302);
    EXPECT_EQ(Count(303), c.after303);
    h.StepSeconds(1.5);
    // The end of the recovery moves only gradually after the potions are taken, so a second charge
    // during the show could still see the old time and pay again. Unchanged counts rule that out.
    EXPECT_EQ(Count(301), c.after301);
    EXPECT_EQ(Count(302), c.after302);
    EXPECT_EQ(Removed(*hero, end), c.removed);
    popup.SetCountDown(false);
    popup.Hide();
    h.StepSeconds(1);
  }
}

TEST_F(PotionResultTest, TheRecoveryEndMovesOverHalfASecondAndTheFieldsHeroIsHealedAtTheEnd) {
  auto hero = Recovering(700);
  const int64_t end = hero->recoveryTime.Ticks();
  Potions(302, 1);
  auto& unit = engine::GameObject::Create("HeroUnit")->AddComponent<PlayerUnit>();
  unit.UnitIndex = kHero;
  unit.SetStat(1000, 10, 100, 1, 1000, 1000);
  Field().HeroUnits.emplace_back(&unit);
  PopupBattleResult& popup = Open(false, 1, -1);
  h.StepSeconds(1.5);
  // Switched on only after the show is over, so the call below is the one that uses the potion and
  // its timing can be measured from here.
  engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoPotion, 1);
  popup.CalcAutoPotion();
  EXPECT_EQ(Count(302), 0);
  // The potion is paid for at once, but the recovery time has not moved yet.
  EXPECT_EQ(Removed(*hero, end), 0);
  const float hpBefore = unit.hp();
  h.StepSeconds(0.25);
  const int midway = Removed(*hero, end);
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 600);
  // Halfway through, the time has already moved but the unit on the field is still unhealed; its
  // health rises only once the movement is complete.
  EXPECT_EQ(unit.hp(), hpBefore);
  // Together with the quarter second above this makes 0.65 seconds, just past the half second the
  // movement takes. The full 600 s are then gone and 100 s of recovery remain.
  h.StepSeconds(0.4);
  EXPECT_EQ(Removed(*hero, end), 600);
  EXPECT_GT(unit.hp(), hpBefore);
}

}  // namespace
