// The tutorial's battle page in the tutorial game type: the set-up of both battles, the bubbles and
// the hero pause, the scripted boss, the result popup and its ways on.
#include <gtest/gtest.h>

#include <string>

#include "battle/InGameTutorial.h"
#include "battle/InGameTutorialBattle.h"
#include "battle_screens/ItemBattleCharacterInGame.h"
#include "battle_screens/PageTutorialBattle.h"
#include "battle_screens/PopupSkipReward.h"
#include "battle_screens/PopupTutorialBattleResult.h"
#include "core/effects/UnitDialogEffect.h"
#include "core/effects/UnitDialogEnemyEffect.h"
#include "data/tables/BattleStage.h"
#include "data/tables/Localize.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/PopupDimFadeInOut.h"
#include "tests/support/BattleFixture.h"
#include "ui/popups/PopupMessage.h"
#include "village/InGameMode.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

namespace {

// Runs the tutorial's battle page inside the real tutorial game type, but plays the fight's part
// itself. Enter switches the game type, waits for the first battle and then cuts the battle's
// callbacks through Script; Second does the same for the second battle. After that a test feeds
// hit point ratios and outcomes straight into the page, so thresholds are met at a chosen moment.
// The page's conversation and hero flags carry the script from call to call, and the pause works
// through the global time scale.
class TutorialPage : public BattleFixture {
 protected:
  TutorialPage() {
    engine::Time::timeScale(1);
    // The tutorial's fixed army.
    Unit(9301, 3, 2000, 3000);
    Unit(9101, 1, 1500, 2000);
    Unit(9201, 2, 1000, 2500);
    for (int idx : {10603, 10203, 10403, 10503, 10703}) Hero(idx, 1, "Hero_10101", 0);
    Text("str_chapter_6", "First fight");
    Text("str_chapter_13", "Second fight");
    StageRow(10001, {kMelee}, {40});
    StageRow(10002, {kMelee, kBoss}, {40, 1});
  }
  // A failed assertion can leave a test inside the hero pause, with the time scale at 0. As the
  // scale is global, the next test would then start frozen.
  ~TutorialPage() override { engine::Time::timeScale(1); }

  // Monsters and counts pair up by position: the second battle has 40 melee monsters and 1 boss.
  void StageRow(int num, std::vector<int> monsters, std::vector<int> counts) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->stage_num(num);
    row->stage_sub(-1);
    row->monster_idx(std::move(monsters));
    row->appear_value(std::move(counts));
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), "-1");
  }
  // The tutorial game type with its first battle started on the page.
  void Enter() {
    root.ChangeGameType(GameType::Tutorial);
    // The change of game type finishes over several steps, so the mode is awaited first and the
    // start of its battle after that.
    ASSERT_TRUE(h.StepUntil([&] { return root.InGameSystem().GetInGame<InGameTutorial>() != nullptr; }, 5));
    mode = root.InGameSystem().GetInGame<InGameTutorial>();
    battle = mode->TutorialBattle.get();
    ASSERT_TRUE(h.StepUntil([&] { return battle->IsStartBattle; }, 10));
    page = root.UISystem().GetUI<PageTutorialBattle>();
    ASSERT_TRUE(page);
    Script();
  }
  // From here the test drives the hit points and the result itself; the fight goes on unheard.
  void Script() {
    // The listeners must be in place already, which is why this runs only once a battle has
    // started. Cutting them earlier would let the set-up put them back.
    ASSERT_TRUE(battle->OnChangePlayerHP && battle->OnChangeMonsterHP && battle->OnResult);
    battle->OnChangePlayerHP = nullptr;
    battle->OnChangeMonsterHP = nullptr;
    battle->OnResult = [](bool) {};  // a battle without a result listener takes no heroes
  }
  void Second() {
    mode->PlayNextGame();
    // The start flag alone could still be that of the first battle, so the page's stage number has
    // to match too. The set-up has hooked the listeners up again by then, hence the second Script.
    ASSERT_TRUE(h.StepUntil([&] { return battle->IsStartBattle && page->stageNum == 10002; }, 10));
    Script();
  }
  int Bubbles(const std::string& key) const {
    int n = 0;
    // Only active bubbles count, so one that has finished but still exists is left out.
    for (auto* b : engine::FindObjectsOfType<UnitDialogEffect>())
      n += b->gameObject().activeInHierarchy() && b->textKey == key ? 1 : 0;
    return n;
  }
  int HeroesOnField() const { return static_cast<int>(battle->HeroUnits.size()); }
  bool HeroItemsShown() const {
    for (int i = 0; i < 5; ++i)
      if (!page->heroItems[i]->gameObject().activeSelf()) return false;
    return true;
  }
  // Gives null both when the popup does not exist and when it is closed, so waiting for non-null
  // means waiting until it is shown.
  PopupTutorialBattleResult* Result() {
    auto* popup = root.UISystem().GetUI<PopupTutorialBattleResult>();
    return popup && popup->gameObject().activeSelf() ? popup : nullptr;
  }
  // The amount is fixed and above zero, so the ratio alone decides what the bar shows.
  void Player(float ratio) { page->OnTutorialPlayerHP(engine::BigInteger(1000), ratio); }
  void Monster(float ratio) { page->OnTutorialMonsterHP(engine::BigInteger(1000), ratio); }

  InGameTutorial* mode = nullptr;
  InGameTutorialBattle* battle = nullptr;
  PageTutorialBattle* page = nullptr;
};

TEST_F(TutorialPage, EachBattleGetsItsTitleArmyAndFullBarsWhileTheScriptFlagsLast) {
  Enter();
  EXPECT_EQ(page->textStage->text(), "First fight");
  EXPECT_TRUE(page->textStage->gameObject().activeSelf());
  EXPECT_EQ(battle->livePlayerUnit.size(), 60u);
  EXPECT_EQ(page->textPlayerHp->text(), "100%");
  EXPECT_EQ(page->textMonsterHp->text(), "100%");
  EXPECT_FALSE(HeroItemsShown());
  EXPECT_FALSE(page->heroRespawnBtn->gameObject().activeSelf());

  // Set as if the first battle had gone through its script. The set-up of the second must reset
  // heroRespawn, so that the heroes can be called again, but keep the other two flags.
  page->firstConversation = true;
  page->heroEnable = true;
  page->heroRespawn = true;
  Second();
  EXPECT_EQ(page->textStage->text(), "Second fight");
  EXPECT_GE(battle->livePlayerUnit.size(), 90u);
  EXPECT_EQ(page->textPlayerHp->text(), "100%");
  EXPECT_FLOAT_EQ(page->sliderPlayerHp->value(), 1);
  // Enabled in the first battle: the buttons stand from the start, the call button does not.
  EXPECT_TRUE(HeroItemsShown());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(page->heroItems[i]->isTutorialBattle) << i;
  EXPECT_FALSE(page->heroRespawnBtn->gameObject().activeSelf());
  EXPECT_FALSE(page->heroRespawn);
  EXPECT_TRUE(page->firstConversation);
  EXPECT_TRUE(page->heroEnable);
}

TEST_F(TutorialPage, PlayerSideBubblesComeOneAChangeBeforeThePauseThatTheHeroCallEnds) {
  Enter();
  // Each call moves the script on by one step at most, although 0.45 is below the threshold of all
  // of them: the first call gives the first bubble, the second call the next one, and the third
  // the pause.
  Player(0.45f);
  h.StepSeconds(0.3);
  EXPECT_TRUE(page->firstConversation);
  EXPECT_FALSE(page->secondConversation);
  EXPECT_EQ(Bubbles("str_tutorial_conversation_1"), 1);
  EXPECT_EQ(page->textPlayerHp->text(), "45%");
  Player(0.45f);
  EXPECT_TRUE(page->secondConversation);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  Player(0.45f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(page->heroEnable);
  EXPECT_TRUE(HeroItemsShown());
  EXPECT_TRUE(page->heroRespawnBtn->gameObject().activeSelf());

  // Any hero button calls all five, once.
  page->heroItems[3]->OnClickSelectBtn();
  // The hero call is what sets the time scale back to 1; until then nothing on the field moves.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(page->heroRespawnBtn->gameObject().activeSelf());
  ASSERT_TRUE(h.StepUntil([&] { return HeroesOnField() == 5; }, 5));
  // Two more calls, one through the button and one direct, must add no heroes to the five.
  page->heroRespawnBtn->onClick.Invoke();
  page->OnClickHeroRespawn();
  h.StepSeconds(3);
  EXPECT_EQ(HeroesOnField(), 5);
}

TEST_F(TutorialPage, BarsShowAtLeastOnePercentUnlessTheSideIsEmpty) {
  Enter();
  page->heroEnable = true;  // no pause in the way
  page->firstConversation = page->secondConversation = true;
  // Hit points of 3 with a ratio of 0 show as 1% and 0.01, so a side that still stands never looks
  // beaten. Only an amount of 0 gives 0%.
  page->OnTutorialPlayerHP(engine::BigInteger(3), 0.0f);
  EXPECT_EQ(page->textPlayerHp->text(), "1%");
  EXPECT_FLOAT_EQ(page->sliderPlayerHp->value(), 0.01f);
  page->OnTutorialMonsterHP(engine::BigInteger(0), 0.0f);
  EXPECT_EQ(page->textMonsterHp->text(), "0%");
  EXPECT_FLOAT_EQ(page->sliderMonsterHp->value(), 0);
}

TEST_F(TutorialPage, MonsterThresholdsScriptOnlyTheSecondBattle) {
  Enter();
  // Three calls at 0.45 would be enough for every monster step in the second battle. Here they
  // move the bar and set no flag.
  for (int i = 0; i < 3; ++i) Monster(0.45f);
  EXPECT_FALSE(page->thridConversation || page->fourConversation || page->fifthConversation);
  EXPECT_EQ(page->textMonsterHp->text(), "45%");

  Second();
  // Makes sure the boss, who takes part in the scripted lines, is on the field before the ratios
  // are sent.
  ASSERT_EQ(battle->unitInfo.BossMonster.size(), 1u);
  Monster(0.75f);
  Monster(0.75f);  // nothing left under 0.8 alone
  EXPECT_TRUE(page->thridConversation);
  EXPECT_FALSE(page->fourConversation);
  // The steps need falling ratios: 0.75 gives the third conversation, 0.55 the fourth and 0.45 the
  // fifth.
  Monster(0.55f);
  EXPECT_TRUE(page->fourConversation);
  EXPECT_FALSE(page->fifthConversation);
  h.StepSeconds(0.3);
  EXPECT_EQ(Bubbles("str_tutorial_conversation_3"), 1);
  int enemy = 0;
  for (auto* b : engine::FindObjectsOfType<UnitDialogEnemyEffect>())
    enemy += b->gameObject().activeInHierarchy() && b->textKey == "str_tutorial_conversation_4" ? 1 : 0;
  EXPECT_EQ(enemy, 1);
  Monster(0.45f);
  EXPECT_TRUE(page->fifthConversation);
}

TEST_F(TutorialPage, SecondBattleCallsTheHeroesAfterTwoSecondsAndNeverStaysPaused) {
  Enter();
  // The first battle never reached the pause.
  Second();
  EXPECT_FALSE(HeroItemsShown());
  // Checked on both sides of the two seconds: not yet called after 1.5, called after 3.
  h.StepSeconds(1.5);
  EXPECT_FALSE(page->heroRespawn);
  h.StepSeconds(1.5);
  EXPECT_TRUE(page->heroRespawn);
  EXPECT_TRUE(h.StepUntil([&] { return HeroesOnField() == 5; }, 5));
  // A first fall below half after the call starts no pause that nothing could end.
  page->firstConversation = page->secondConversation = true;
  Player(0.4f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(page->heroRespawnBtn->gameObject().activeSelf());
}

TEST_F(TutorialPage, ResultShowsTheBannerThenThePopupWithTheButtonsOfTheOutcome) {
  struct Case {
    bool win;
  } cases[] = {{true}, {false}};
  Enter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.win);
    page->EndBattle = false;  // the same battle's page, told a second outcome
    // A message is left open on purpose, since the result has to close it before its own popup
    // comes up.
    root.UISystem().OpenUI<Kestovar::PopupMessage>();
    h.StepSeconds(0.2);
    engine::Time::timeScale(0.0f);
    page->OnTutorialResult(c.win);
    engine::Time::timeScale(1.0f);
    // The result comes in stages. EndBattle is still false after 0.3 seconds and true after 0.7,
    // together with the banner of the winning side. At 1.2 seconds the message is gone but the
    // popup is not up yet.
    h.StepSeconds(0.3);
    EXPECT_FALSE(page->EndBattle);
    h.StepSeconds(0.4);
    EXPECT_TRUE(page->EndBattle);
    EXPECT_EQ(page->playerWinResult->activeSelf(), c.win);
    EXPECT_EQ(page->monsterWinResult->activeSelf(), !c.win);
    h.StepSeconds(0.5);
    auto* message = root.UISystem().GetUI<Kestovar::PopupMessage>();
    EXPECT_TRUE(!message || !message->gameObject().activeSelf());
    EXPECT_EQ(Result(), nullptr);
    ASSERT_TRUE(h.StepUntil([&] { return Result() != nullptr; }, 2));
    PopupTutorialBattleResult& popup = *Result();
    EXPECT_EQ(popup.NextStageBtn->gameObject().activeSelf(), c.win);
    EXPECT_EQ(popup.victoryObj->activeSelf(), c.win);
    EXPECT_EQ(popup.GotoHomeBtn->gameObject().activeSelf(), !c.win);
    EXPECT_EQ(popup.defeatObj->activeSelf(), !c.win);
    // Its animator plays the outcome's look once the opening has played.
    h.StepSeconds(0.5);
    engine::anim::Animator& animator = *popup.activeAnimator;
    const int layer = animator.FindLayerOfState("Victory");
    // The outcome states sit on a layer above the base one, so the state has to be read from that
    // layer and not from layer 0.
    ASSERT_GT(layer, 0);
    EXPECT_EQ(animator.CurrentState(layer).name, c.win ? "Victory" : "Defeat");
    // Closed again so that the next outcome starts without a popup; otherwise the check for null
    // would fail.
    popup.Hide();
    h.StepSeconds(1);
  }
  // Both outcomes must play without the animator logging anything, such as a state it cannot find.
  for (const auto& entry : h.logs())
    EXPECT_EQ(entry.message.find("Animator"), std::string::npos) << entry.message;
}

TEST_F(TutorialPage, NextAfterTheFirstWinLeadsToTheSecondBehindTheFade) {
  Enter();
  page->OnTutorialResult(true);
  ASSERT_TRUE(h.StepUntil([&] { return Result() != nullptr; }, 3));
  Result()->NextStageBtn->onClick.Invoke();
  // Both conditions are needed, because the page changes its stage number and the battle starts at
  // separate moments.
  ASSERT_TRUE(h.StepUntil([&] { return page->stageNum == 10002 && battle->IsStartBattle; }, 10));
  EXPECT_EQ(Result(), nullptr);
  EXPECT_EQ(root.CurGameType, GameType::Tutorial);
}

// The same Next button leads on to another battle after the first win, so lastBattle is what tells
// the two ways apart. Each case ends in the main game type, which lets Enter start the tutorial
// afresh.
TEST_F(TutorialPage, NextAfterTheSecondWinAndHomeAfterADefeatBothLeadToTheVillage) {
  struct Case {
    const char* name;
    bool second;
    bool win;
  } cases[] = {{"won second", true, true}, {"lost first", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter();
    if (c.second) Second();
    page->OnTutorialResult(c.win);
    ASSERT_TRUE(h.StepUntil([&] { return Result() != nullptr; }, 3));
    PopupTutorialBattleResult& popup = *Result();
    EXPECT_EQ(popup.lastBattle, c.second);
    (c.win ? popup.NextStageBtn : popup.GotoHomeBtn)->onClick.Invoke();
    ASSERT_TRUE(h.StepUntil([&] { return root.CurGameType == GameType::Main; }, 10));
    h.StepSeconds(1);
    // The mode and its page must both be gone, or the next Enter could pick up the old ones.
    EXPECT_EQ(root.InGameSystem().GetInGame<InGameTutorial>(), nullptr);
    EXPECT_EQ(root.UISystem().GetUI<PageTutorialBattle>(), nullptr);
  }
}

// With no mode to run the next battle, Next must not raise the fade, since nothing would take it
// away again. The page stays on stage 10001.
TEST_F(TutorialPage, NextWithoutTheTutorialModeOnlyCloses) {
  Enter();
  page->OnTutorialResult(true);
  ASSERT_TRUE(h.StepUntil([&] { return Result() != nullptr; }, 3));
  PopupTutorialBattleResult& popup = *Result();
  // No tutorial mode: the next battle has nowhere to run.
  root.InGameSystem().CurInGame = nullptr;
  popup.OnClickNext();
  h.StepSeconds(1);
  EXPECT_EQ(Result(), nullptr);
  auto* fade = root.UISystem().GetUI<PopupDimFadeInOut>();
  EXPECT_TRUE(!fade || !fade->gameObject().activeSelf());
  EXPECT_EQ(page->stageNum, 10001);
}

TEST_F(TutorialPage, ThePageFreezesTheModeCameraAndHideOnlyClearsTheTutorialMarks) {
  Enter();
  PanAndZoom* cam = mode->IngameCamera();
  ASSERT_TRUE(cam);
  EXPECT_FALSE(cam->follow);
  EXPECT_TRUE(cam->StopBoundsCheck());
  EXPECT_FALSE(cam->allowMove);
  // Marks the five hero items as the tutorial's, so that there is something for Hide to clear.
  page->HeroEnable();
  page->Hide();
  h.StepSeconds(1);
  EXPECT_TRUE(page->gameObject().activeSelf());
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(page->heroItems[i]->isTutorialBattle) << i;
  // The camera is given back here: the bounds check and moving, both switched off by the page,
  // work again afterwards.
  page->OnHideBefore();
  EXPECT_FALSE(cam->StopBoundsCheck());
  EXPECT_TRUE(cam->allowMove);
}

TEST_F(TutorialPage, SkipRewardShowsTheCount) {
  Enter();
  // The count is passed in while the popup opens, before its text is read.
  root.UISystem().OpenUI<PopupSkipReward>([](PopupSkipReward& p) { p.Init(3); });
  ASSERT_TRUE(h.StepUntil([&] { return root.UISystem().GetUI<PopupSkipReward>() != nullptr; }, 2));
  EXPECT_EQ(root.UISystem().GetUI<PopupSkipReward>()->countText->text(), "3");
}

}  // namespace
