/*
 * Checks the quest widget of the HUD: progress bar, era cover, claiming, language refresh and
 * shortcuts. HUDQuestTest supplies table rows, texts and helpers, and binds widgets of its own;
 * QuestClaimTest adds an open HUD for the rewards to fly to; QuestShortcutTest adds the village
 * and uses the widget that belongs to the pager. A tap has two outcomes: a reached quest is paid
 * and the chain moves to the next order, while an unreached one closes popups and leads the player
 * to the place where it can be advanced, marked by arrows. Tests add their quest rows before
 * binding, because the widget looks up the current order's row.
 */
#include "screens/HUDQuestComponenet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Utility.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/QuestData.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BattleStage.h"
#include "data/tables/Era.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Localize.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/QuestSystem.h"
#include "progression/QuestType.h"
#include "heroes_shop/PopupShop.h"
#include "screens/HUD.h"
#include "screens/HUDBottom.h"
#include "screens/PageHeroMenu.h"
#include "screens/PageStageLobby.h"
#include "screens/HUDLeft.h"
#include "screens/HUDPassComponent.h"
#include "screens/HUDQuest.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "engine/ui/ScrollSnap.h"
#include "village/InGameFocusArrow.h"
#include "village/PopupBarracksUpgrade.h"
#include "village/PanAndZoom.h"

namespace screenstest {
namespace {

// Goes into reward_idx to pick gems when the reward type is kCurrency.
constexpr int kGemCurrency = 3;
// These two go into reward_type. For a currency, reward_idx names which one and reward_value the
// amount; for a hero, reward_value holds the hero's idx and reward_idx does not matter.
constexpr int kCurrency = 1;
constexpr int kHero = 2;

class HUDQuestTest : public ScreensTestBed {
 protected:
  HUDQuestTest() {
    Text("str_quest_all_clear", "All of {0} done");
    Text("str_quest_all_clear_2", "Everything done");
    Text("str_era_name_1", "Stone");
    Text("str_era_name_2", "Bronze");
    Text("title_create", "Create units");
    Text("title_money", "Earn gold");
    Basic(QuestType::CreateUnit, 1, "title_create");
    Basic(QuestType::MoneyGet, 1, "title_money");
    Basic(QuestType::StageClear, 2, "title_create");
    // The shortcut tests do not read titles, so these types share one.
    for (QuestType type : {QuestType::EnergyGet, QuestType::HeroUpgrade, QuestType::UpgradeUnit,
                           QuestType::EnergyUse, QuestType::HeroGacha})
      Basic(type, 1, "title_create");
    ClearTutorial("2");
  }

  // The row key is the number of the quest type, the same number a Quest row stores in quest_type,
  // which is how a quest finds its title.
  void Basic(QuestType type, int acc, const std::string& title) {
    auto row = std::make_shared<Kestovar::QuestBasicData>();
    row->idx(static_cast<int>(type));
    row->type(acc);
    row->title(title);
    AddRow<Kestovar::QuestBasic>(row, std::to_string(static_cast<int>(type)));
  }
  // The last three lists run in parallel, one entry for each reward. Left out, they make a quest
  // of era 1 that pays nothing through its row.
  void Quest(int order, QuestType type, long long target, int era = 1, std::vector<int> types = {},
             std::vector<int> idxs = {}, std::vector<int> values = {}) {
    auto row = std::make_shared<Kestovar::QuestData>();
    row->quest_order(order);
    row->era_gourp(era);
    row->quest_type(static_cast<int>(type));
    row->quest_value(engine::BigInteger(target));
    row->reward_type(std::move(types));
    row->reward_idx(std::move(idxs));
    row->reward_value(std::move(values));
    AddRow<Kestovar::Quest>(row, std::to_string(order));
  }
  void Era(int idx) {
    auto row = std::make_shared<Kestovar::EraData>();
    row->idx(idx);
    row->name("str_era_name_" + std::to_string(idx));
    AddRow<Kestovar::Era>(row, std::to_string(idx));
  }
  // A hero needs both the table row and the player's own record of it. The record starts without
  // cards, so one reward brings the count to 1.
  void Hero(int idx) {
    auto row = std::make_shared<Kestovar::HeroBasicData>();
    row->idx(idx);
    AddRow<Kestovar::HeroBasic>(row, std::to_string(idx));
    stage().HeroState[idx] =
        std::make_shared<HeroData>(idx, 1, 0, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                   HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
  }
  QuestData& record() { return *mode().QuestData(); }
  EraData& eras() { return *stage().EraState; }
  // Writes to the quest that is current at the time of the call, so the order has to be set first.
  void Progress(long long value) {
    record().GetProperty(record().CurQuestOrder)->Value(engine::BigInteger(value));
  }
  // Adds up all entries with this id and skips empty ones, so 0 means that the player has none.
  int Items(int id) {
    int count = 0;
    for (const auto& item : mode().ItemData())
      if (item && item->ItemID == id) count += item->CountProperty.Value();
    return count;
  }

  // A widget of its own on the UI root, bound.
  HUDQuestComponenet& Widget() {
    auto slot = engine::GameObject::CreateUI("Slot", &uiRoot->transform());
    HUDQuestComponenet& widget = HUDQuestComponenet::Build(*slot);
    // The widget is returned bound. A test that wants a second binding calls Hide and then Init
    // again.
    widget.Init();
    return widget;
  }
  // The animator may be missing as well as hidden, and both count as not shown.
  static bool Shown(const engine::Ref<engine::anim::Animator>& anim) {
    return anim && anim->gameObject().activeSelf();
  }
  void Tap(HUDQuestComponenet& widget) { widget.questProgBtn->onClick.Invoke(); }
};

// ---- progress

TEST_F(HUDQuestTest, TheBarMovesInWholePercentAndTheTextReadsDoneOverTarget) {
  struct Case {
    QuestType type;
    long long target, progress;
    std::string text;
    float bar;
    bool complete;
  };
  // The expected money texts use the shared formatter, so this test fixes how the two parts are
  // joined and not how an amount is shortened.
  auto money = [](long long v) { return Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(v)); };
  // 1 of 3 gives 33 percent and a bar of 0.33, not a third; 1234567 of 1500000 gives 82 percent
  // and 0.82. 7 of 5 holds the bar at 1 while the text keeps the true count.
  const std::vector<Case> cases = {
      {QuestType::CreateUnit, 3, 1, "1/3", 0.33f, false},
      {QuestType::CreateUnit, 3, 3, "3/3", 1.0f, true},
      {QuestType::CreateUnit, 5, 7, "7/5", 1.0f, true},
      {QuestType::MoneyGet, 1500000, 1234567, money(1234567) + "/" + money(1500000), 0.82f, false},
      // A target of nothing reads as reached instead of dividing by zero.
      {QuestType::CreateUnit, 0, 0, "0/0", 1.0f, true},
  };
  int order = 1;
  // Each case takes an order of its own, so it starts with a fresh row and a progress that no
  // earlier case has touched.
  for (const Case& c : cases) {
    Quest(order, c.type, c.target);
    record().CurQuestOrderProperty.Value(order);
    Progress(c.progress);
    HUDQuestComponenet& widget = Widget();
    h.StepSeconds(0.8);
    EXPECT_EQ(widget.questProgText->text(), c.text) << order;
    EXPECT_FLOAT_EQ(widget.questProg->value(), c.bar) << order;
    EXPECT_EQ(Shown(widget.questBtnActiveAnim), c.complete) << order;
    // Released before the next case changes the current order, so that only one widget is
    // listening at a time.
    widget.Hide();
    ++order;
  }
  EXPECT_EQ(Errors(), 0);
}

TEST_F(HUDQuestTest, ACompletionWhileWatchedScaleShowsAndARebindToADoneQuestDoesNot) {
  Quest(1, QuestType::CreateUnit, 3);
  Progress(1);
  HUDQuestComponenet& widget = Widget();
  EXPECT_EQ(widget.questTitleText->text(), "Create units");
  EXPECT_EQ(widget.questTitleTextCompleted->text(), "Create units");
  h.StepSeconds(0.8);
  EXPECT_FALSE(Shown(widget.questBtnActiveAnim));
  // The widget is bound and its bar has stopped at a third, so this is a completion the player
  // sees happen. It has to show the look at once and play the pop.
  Progress(3);
  ASSERT_TRUE(Shown(widget.questBtnActiveAnim));
  h.Step();
  EXPECT_TRUE(widget.questBtnActiveAnim->CurrentState(0).IsName("ScaleShow"));
  h.StepSeconds(2);
  // Makes sure that the pop is over. Otherwise finding no ScaleShow after the new binding would
  // prove nothing.
  ASSERT_FALSE(widget.questBtnActiveAnim->CurrentState(0).IsName("ScaleShow"));
  // Bound again with the bar already full: the look is there at once, without the pop.
  widget.Hide();
  widget.Init();
  EXPECT_TRUE(Shown(widget.questBtnActiveAnim));
  h.Step();
  EXPECT_FALSE(widget.questBtnActiveAnim->CurrentState(0).IsName("ScaleShow"));
}

// The counterpart to a new binding with a full bar: a widget bound for the first time starts with
// an empty one, so a finished quest still counts as filling up and gets its pop.
TEST_F(HUDQuestTest, AQuestAlreadyDoneAtTheFirstBindShowsTheLookAndPopsFromAnEmptyBar) {
  Quest(1, QuestType::CreateUnit, 2);
  Progress(2);
  HUDQuestComponenet& widget = Widget();
  EXPECT_TRUE(Shown(widget.questBtnActiveAnim));
  h.Step();
  EXPECT_TRUE(widget.questBtnActiveAnim->CurrentState(0).IsName("ScaleShow"));
}

TEST_F(HUDQuestTest, ProgressChangesLeaveOneBarMoveBehindNotOneForEachChange) {
  Quest(1, QuestType::MoneyGet, 100000);
  HUDQuestComponenet& widget = Widget();
  h.Step();
  // Other parts of the screen may have tweens running, so the count is compared with this starting
  // value and not with zero.
  const int before = engine::tween::detail::TweenRunner::Instance().liveCount();
  // Each change comes while the bar is still moving from the one before. The old move has to be
  // replaced, or up to 50 of them would be alive and pulling at the same bar.
  for (int i = 1; i <= 50; ++i) {
    Progress(i * 100);
    h.Step();
  }
  EXPECT_LE(engine::tween::detail::TweenRunner::Instance().liveCount(), before + 1);
  h.StepSeconds(1);
  // The last change was 50 * 100 = 5000 of 100000, which is 5 percent.
  EXPECT_FLOAT_EQ(widget.questProg->value(), 0.05f);
}

// ---- era cover

TEST_F(HUDQuestTest, TheEraCoverShowsWhileTheQuestsEraIsAheadAndGoesWhenTheEraArrives) {
  Era(1);
  Era(2);
  Era(3);
  // The quest belongs to era 3 while the player is set to era 2. The cover names the era the
  // player is finishing, Bronze, and hides the arrow's mount with it.
  Quest(1, QuestType::CreateUnit, 3, 3);
  eras().CurrentEraProperty.Value(2);
  HUDQuestComponenet& widget = Widget();
  EXPECT_TRUE(Shown(widget.eraCompAnim));
  EXPECT_EQ(widget.eraCompText->text(), "All of Bronze done");
  EXPECT_FALSE(widget.questArrowTrans->gameObject().activeSelf());
  // No new binding here: the cover has to go and the mount has to return through the era property
  // alone.
  eras().CurrentEraProperty.Value(3);
  EXPECT_FALSE(Shown(widget.eraCompAnim));
  EXPECT_TRUE(widget.questArrowTrans->gameObject().activeSelf());
}

TEST_F(HUDQuestTest, AfterTheLastQuestTheCoverNamesTheEraOrSaysAllIsDoneAndTapsDoNothing) {
  Era(1);
  Quest(1, QuestType::CreateUnit, 3);
  // Order 2 has no row, which is how the end of the chain looks to the widget. A tap must then
  // leave the order where it is.
  record().CurQuestOrderProperty.Value(2);
  HUDQuestComponenet& widget = Widget();
  EXPECT_TRUE(Shown(widget.eraCompAnim));
  EXPECT_EQ(widget.eraCompText->text(), "Everything done") << "no era after this one";
  Tap(widget);
  EXPECT_EQ(record().CurQuestOrderProperty.Value(), 2);
  widget.Hide();

  // With a second era in the table there is something to wait for, so the text changes from
  // everything done to the name of the current era. The widget is bound again to read the new row.
  Era(2);
  widget.Init();
  EXPECT_EQ(widget.eraCompText->text(), "All of Stone done");
  EXPECT_EQ(Errors(), 0);
}

// ---- completion

class QuestClaimTest : public HUDQuestTest {
 protected:
  // The claims are watched on the left column of the HUD, so the HUD is opened and that column
  // awaited. A fatal ASSERT cannot be used in a constructor; left stays null after a failure, and
  // the test that needs it checks for that.
  QuestClaimTest() {
    ui().OpenUI<HUD>();
    ui().OpenUI<HUDQuest>([](HUDQuest& q) { q.Init(); });
    EXPECT_TRUE(h.StepUntil([&] { return (left = ui().GetUI<HUDLeft>()) != nullptr; }, 2));
    h.Step();
  }
  HUDLeft* left = nullptr;
};

TEST_F(QuestClaimTest, AHeroAndGemsPayTheCardAtOnceFlyGemsAndACoinAndMoveOnToTheNextQuest) {
  Hero(7);
  // Two rewards: hero 7, named in the value list, and 100 gems.
  Quest(1, QuestType::CreateUnit, 1, 1, {kHero, kCurrency}, {0, kGemCurrency}, {7, 100});
  Quest(2, QuestType::MoneyGet, 10);
  Progress(1);
  HUDQuestComponenet& widget = Widget();
  const int cards = stage().HeroState[7]->CardCountProperty.Value();
  const int gems = user().Cash.Value();
  const int clears = eras().QuestClearCountProperty.Value();
  HUDPassComponent* pass = left ? left->PassComp() : nullptr;
  ASSERT_NE(pass, nullptr);
  // The identity of the pass bar's tween stands in for its movement: a different core means that a
  // new slide was started.
  const auto* slideBefore = pass->sliderTween.core();

  // All that follows up to the first wait is checked without a step. The card, the gems, the coin,
  // the clear count and the next quest have to be in place when the tap returns; only the pass bar
  // waits for the landings.
  Tap(widget);
  EXPECT_EQ(stage().HeroState[7]->CardCountProperty.Value(), cards + 1);
  EXPECT_EQ(user().Cash.Value(), gems + 100) << "the flight grants as it starts";
  EXPECT_EQ(Items(2), 1) << "one quest coin";
  EXPECT_EQ(sound->Count("ui_vorel_reward_btn"), 1);
  EXPECT_EQ(eras().QuestClearCountProperty.Value(), clears + 1);
  EXPECT_EQ(record().CurQuestOrderProperty.Value(), 2);
  EXPECT_EQ(widget.questTitleText->text(), "Earn gold");
  EXPECT_EQ(pass->sliderTween.core(), slideBefore) << "nothing has landed yet";
  h.StepSeconds(4);
  EXPECT_NE(pass->sliderTween.core(), slideBefore) << "the pass bar moves at the landings";
}

// The coin, the sound and the flight belong to rewards that fly, and hero cards do not. The clear
// count and the order must move on all the same. The index 99 is there to show that the value list
// names the hero.
TEST_F(QuestClaimTest, HeroOnlyRewardsFlyNothingAddNoCoinPlayNoSoundAndStillAdvance) {
  Hero(7);
  Hero(8);
  Quest(1, QuestType::CreateUnit, 1, 1, {kHero, kHero}, {99, 99}, {7, 8});
  Progress(1);
  HUDQuestComponenet& widget = Widget();
  const int clears = eras().QuestClearCountProperty.Value();
  Tap(widget);
  EXPECT_EQ(stage().HeroState[7]->CardCountProperty.Value(), 1);
  EXPECT_EQ(stage().HeroState[8]->CardCountProperty.Value(), 1);
  EXPECT_EQ(Items(2), 0);
  EXPECT_EQ(sound->Count("ui_vorel_reward_btn"), 0);
  EXPECT_EQ(eras().QuestClearCountProperty.Value(), clears + 1);
  EXPECT_EQ(record().CurQuestOrderProperty.Value(), 2);
}

TEST_F(QuestClaimTest, TheClaimPaysNothingForAnUnreachedQuestOrAFinishedChain) {
  Quest(1, QuestType::CreateUnit, 5, 1, {kCurrency}, {kGemCurrency}, {100});
  // One short of the target of 5. The claim must refuse by itself, since it is called here
  // directly and not through a tap.
  Progress(4);
  const int gems = user().Cash.Value();
  EXPECT_FALSE(root->QuestSystem().ClaimQuest(1));
  EXPECT_EQ(user().Cash.Value(), gems);
  EXPECT_EQ(record().CurQuestOrderProperty.Value(), 1);
  // No row exists for order 9, so there is nothing to pay and the order must not run on any
  // further.
  record().CurQuestOrderProperty.Value(9);
  EXPECT_FALSE(root->QuestSystem().ClaimQuest(9));
  EXPECT_EQ(record().CurQuestOrderProperty.Value(), 9);
  EXPECT_EQ(eras().QuestClearCountProperty.Value(), 0);
}

TEST_F(QuestClaimTest, ATapCompletesAReachedQuestEvenUnderTheEraCover) {
  Era(1);
  Era(2);
  // The quest belongs to era 2, so the cover lies over it, yet its progress has reached the
  // target. The tap goes by the progress and claims it.
  Quest(1, QuestType::CreateUnit, 1, 2);
  Progress(1);
  HUDQuestComponenet& widget = Widget();
  ASSERT_TRUE(Shown(widget.eraCompAnim));
  Tap(widget);
  EXPECT_EQ(record().CurQuestOrderProperty.Value(), 2);
}

// ---- language

TEST_F(HUDQuestTest, ALanguageChangeRereadsTheTitlesWhileBoundOnly) {
  Quest(1, QuestType::CreateUnit, 3);
  HUDQuestComponenet& widget = Widget();
  // The list holds the widgets that are refreshed when the language changes. A widget has to be in
  // it once while bound and leave it at Hide, or a refresh would go to a widget that is no longer
  // in use.
  auto listed = [&] {
    for (auto* entry : ui().RefreshComponentList())
      if (entry == &widget) return true;
    return false;
  };
  EXPECT_TRUE(listed());
  widget.Init();
  int count = 0;
  for (auto* entry : ui().RefreshComponentList()) count += entry == &widget;
  EXPECT_EQ(count, 1) << "binding twice keeps one entry";
  auto row = tables->GetTable<Kestovar::Localize>()->GetData("title_create");
  ASSERT_NE(row, nullptr);
  // The same text goes into all four columns set here, so the check does not depend on which of
  // these languages is active.
  row->en("Train troops");
  row->ko("Train troops");
  row->ja("Train troops");
  row->tw("Train troops");
  // Called directly, the way an entry of the list is refreshed. The title must be looked up again
  // and not kept from the binding.
  widget.RefreshText();
  EXPECT_EQ(widget.questTitleText->text(), "Train troops");
  widget.Hide();
  EXPECT_FALSE(listed());
}

// ---- shortcuts, from the pager's own widget

class QuestShortcutTest : public HUDQuestTest {
 protected:
  QuestShortcutTest() { Village(); }
  // The pager's widget, not one from Widget(). Each test of this class opens the pager first.
  HUDQuestComponenet& Mine() { return *bottom->questBtn; }
  // Inactive arrows are counted too, so arrows that are hidden but never reused show up as a
  // growing number.
  int ArrowsInWorld() {
    int count = 0;
    for (auto* arrow : worldRoot->GetComponentsInChildren<InGameFocusArrow>(true)) count += arrow != nullptr;
    return count;
  }
};

// EnergyGet has no shortcut row. The tap still clears the popups out of the way, but the page
// stays on InGame and no arrow appears.
TEST_F(QuestShortcutTest, AShortcutWithoutARowClosesThePopupsAndDoesNothingMore) {
  Quest(1, QuestType::EnergyGet, 5);
  HUDBottom& pager = Pager();
  ui().OpenUI<Kestovar::PopupToastmessage>();
  ui().OpenUI<PopupShop>();
  h.Step();
  ASSERT_TRUE(ui().GetUI<PopupShop>()->gameObject().activeSelf());
  Tap(Mine());
  h.StepSeconds(1);
  EXPECT_FALSE(ui().GetUI<PopupShop>()->gameObject().activeSelf());
  EXPECT_EQ(pager.UIState(), static_cast<int>(HUDBottom::BottomUIState::InGame));
  EXPECT_EQ(ArrowsInWorld(), 0);
}

TEST_F(QuestShortcutTest, TheGoldShortcutPointsAtTheFarmTabAtOnceAndReusesItsArrow) {
  Quest(1, QuestType::MoneyGet, 5000);
  HUDBottom& pager = Pager();
  Tap(Mine());
  h.Step(2);
  ASSERT_EQ(Mine().ShortcutArrows().size(), 1u);
  engine::GameObject* arrow = Mine().ShortcutArrows()[0].get();
  ASSERT_NE(arrow, nullptr);
  // No page has to move for this shortcut, so two steps are enough for the arrow to load and stand
  // on the farm tab.
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_EQ(arrow->transform().parent(), pager.GetFarmBtnPos());
  h.StepSeconds(1.5);
  // After the wait the arrow rests 80 above the tab. The other shortcuts use different heights,
  // and a negative one puts the arrow below its target.
  EXPECT_FLOAT_EQ(arrow->transform().localPosition().y, 80);
  // A touch on the village hides it; the next taps point the same arrow again.
  camera->onStartEveryTouch.Invoke();
  EXPECT_FALSE(arrow->activeSelf());
  // Taken while the first arrow exists and is hidden. Five more rounds of tap and touch must leave
  // the number as it is, which holds only if that same arrow is used again.
  const int before = ArrowsInWorld();
  for (int i = 0; i < 5; ++i) {
    Tap(Mine());
    h.Step(2);
    camera->onStartEveryTouch.Invoke();
  }
  EXPECT_EQ(Mine().ShortcutArrows().size(), 1u);
  EXPECT_EQ(ArrowsInWorld(), before) << "no hidden arrows pile up";
}

TEST_F(QuestShortcutTest, TheHeroShortcutMovesToTheHeroPageAndPointsWhenTheMoveEnds) {
  Quest(1, QuestType::HeroUpgrade, 5);
  Hero(7);
  HUDBottom& pager = Pager();
  Tap(Mine());
  h.Step();
  EXPECT_TRUE(Mine().ShortcutArrows().empty()) << "nothing before the page move ends";
  // The arrows are placed when the page has come to rest, because their targets are items of the
  // page being moved to. Each item gets one arrow, 80 below it.
  Settle();
  h.Step(2);
  EXPECT_EQ(pager.UIState(), static_cast<int>(HUDBottom::BottomUIState::Hero));
  const auto targets = pager.HeroUI()->GetHeroItemPos();
  ASSERT_FALSE(targets.empty());
  ASSERT_EQ(Mine().ShortcutArrows().size(), targets.size());
  for (size_t i = 0; i < targets.size(); ++i) {
    EXPECT_EQ(Mine().ShortcutArrows()[i]->transform().parent(), targets[i]);
    EXPECT_FLOAT_EQ(Mine().ShortcutArrows()[i]->transform().localPosition().y, -80);
  }
}

TEST_F(QuestShortcutTest, TheDrawShortcutOpensTheShopBeforePointingAtItsDrawButtons) {
  Quest(1, QuestType::HeroGacha, 5);
  Pager();
  Tap(Mine());
  // The draw buttons belong to the shop, so the shop has to exist before an arrow can be given one
  // as its parent.
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupShop>() != nullptr; }, 1));
  h.Step(2);
  PopupShop& shop = *ui().GetUI<PopupShop>();
  EXPECT_TRUE(shop.gameObject().activeSelf());
  // The one and five draw buttons of both gacha kinds.
  const auto targets = shop.GetBtnPos();
  ASSERT_EQ(targets.size(), 4u);
  ASSERT_EQ(Mine().ShortcutArrows().size(), targets.size());
  for (size_t i = 0; i < targets.size(); ++i) {
    EXPECT_EQ(Mine().ShortcutArrows()[i]->transform().parent(), targets[i]);
    EXPECT_FLOAT_EQ(Mine().ShortcutArrows()[i]->transform().localPosition().y, 50);
  }
}

TEST_F(QuestShortcutTest, TheStageShortcutOnTheStageMapPointsAtTheActiveNodeWithoutAMove) {
  // Five main stages of one chapter; -1 in the sub stage and in the boss column marks the absence
  // of either, and the sub stage is part of the row key.
  for (int n = 1; n <= 5; ++n) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->chapter_group(1);
    row->stage_num(n);
    row->stage_sub(-1);
    row->boss(-1);
    AddRow<Kestovar::BattleStage>(row, std::to_string(n), "-1");
  }
  // Stages 1 and 2 are cleared and 3 is open but not cleared, so 3 is the single active node of
  // the map.
  for (int n = 1; n <= 3; ++n)
    stage().stageState.Add({n, -1}, std::make_shared<StageClearData>(n, -1, n < 3, 0));
  stage().MainHighStage = stage().GetLastPlayMainStage();
  Quest(1, QuestType::StageClear, 10);
  HUDBottom& pager = Pager();
  // The player is taken to the stage page first, so the shortcut starts where it would otherwise
  // lead. The map is built over several steps and has to be ready before its node can be asked
  // for.
  pager.ChangePage(static_cast<int>(HUDBottom::BottomUIState::StageLobby), false);
  ASSERT_TRUE(h.StepUntil([&] { return pager.StageUI()->MapReady(); }, 2));
  Settle();
  h.Step(3);
  const auto targets = pager.StageUI()->GetActiveStagePosition();
  ASSERT_EQ(targets.size(), 1u);
  Tap(Mine());
  // Checked before any step, since a page move would begin with the tap itself.
  EXPECT_FALSE(pager.IsScrolling()) << "no page move";
  h.Step(2);
  ASSERT_EQ(Mine().ShortcutArrows().size(), 1u);
  EXPECT_EQ(Mine().ShortcutArrows()[0]->transform().parent(), targets[0]);
  EXPECT_FLOAT_EQ(Mine().ShortcutArrows()[0]->transform().localPosition().y, 70);
  EXPECT_EQ(pager.UIState(), static_cast<int>(HUDBottom::BottomUIState::StageLobby));
}

TEST_F(QuestShortcutTest, TheOwnArrowLoadsOncePointsUpAtTheWidgetOutlastsTouchesAndHidesAtTheNextQuest) {
  Quest(1, QuestType::CreateUnit, 1);
  Quest(2, QuestType::CreateUnit, 1);
  Pager();
  // The second call comes before the first load has finished and must not begin another one.
  Mine().ShowQuestArrow();
  Mine().ShowQuestArrow();
  h.Step(2);
  engine::GameObject* arrow = Mine().questFocusArrow.get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(ArrowsInWorld(), 0) << "it stands on the widget, not in the world";
  EXPECT_EQ(arrow->transform().parent(), Mine().questArrowTrans.get());
  // The scale of -1 turns the arrow over so that it points up at the widget from below.
  EXPECT_FLOAT_EQ(arrow->transform().localScale().y, -1);
  // The same touch hides a shortcut arrow. This one stays until the quest changes.
  camera->onStartEveryTouch.Invoke();
  EXPECT_TRUE(arrow->activeSelf());
  record().NextQuest();
  EXPECT_FALSE(arrow->activeSelf());
  // The arrow is loaded by now, so it shows without a step, and it has to be the same object as
  // before.
  Mine().ShowQuestArrow();
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_EQ(Mine().questFocusArrow.get(), arrow);
}

TEST_F(QuestShortcutTest, TheUpgradeShortcutOpensTheUpgradePanelAndPointsOnlyAtItsOpenCards) {
  Quest(1, QuestType::UpgradeUnit, 5);
  Pager();
  Tap(Mine());
  ASSERT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupBarracksUpgrade>() != nullptr; }, 1));
  h.Step(2);
  PopupBarracksUpgrade& panel = *ui().GetUI<PopupBarracksUpgrade>();
  EXPECT_TRUE(panel.gameObject().activeSelf());
  // The bed has no barracks: every card is locked, and no arrow stands on a locked card.
  ASSERT_FALSE(panel.cardList.empty());
  // Targets come from the open cards only. When that list is empty the loop has nothing to
  // compare, and the equal sizes are what show that no arrow was placed.
  const auto targets = panel.GetUpgradeCardPos();
  ASSERT_EQ(Mine().ShortcutArrows().size(), targets.size());
  for (size_t i = 0; i < targets.size(); ++i)
    EXPECT_EQ(Mine().ShortcutArrows()[i]->transform().parent(), targets[i]);
}

}  // namespace
}  // namespace screenstest
