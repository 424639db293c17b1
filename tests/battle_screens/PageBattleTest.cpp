// The battle page: what Set prepares from a stage or subjugation row, the speed and auto-respawn
// controls, the hero and boss buttons, the hit-point read-outs, and a battle started from the page
// on the village's battle field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_screens/ItemBattleCharacterInGame.h"
#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupBattleInfo.h"
#include "battle_screens/PopupBattleResult.h"
#include "battle_screens/PopupBattleResultFire.h"
#include "battle_screens/PopupFireDim.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "core/effects/UnitGoodsEffect.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerRules.h"
#include "data/player/SubjugationData.h"
#include "data/tables/BattleStage.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/Localize.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/SubjugationStage.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "heroes_shop/FlyADSystem.h"
#include "heroes_shop/PopupPackageAdFree.h"
#include "heroes_shop/PopupShop.h"
#include "heroes_shop/ShopSystem.h"
#include "screens/HUD.h"
#include "screens/HUDBottom.h"
#include "tests/support/BattleFixture.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/PopupMessage.h"
#include "ui/widgets/ProgressText.h"
#include "village/InGameFire.h"
#include "village/InGameFocusArrow.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

namespace {

// Takes the battle page through whole battles: a test writes a table row, opens the page, lets Set
// start the battle on the village's field, and then feeds in taps, results and waiting time.
// Village comes before Set, because it puts the field on the current stage. Tests that give the
// result themselves often detach the field's OnResult first, so that the field cannot report a
// second one. The derived fixtures add the pager, single hero buttons and a subjugation run to the
// same base. Music keys are recorded in the order they are asked for.
class MusicSound : public RecordingSound {
 public:
  void PlayBGM(const std::string& key, bool) override { music.push_back(key); }
  std::vector<std::string> music;
};

// The village mode of these tests: registered by hand, it loads nothing itself.
class BedVillage : public InGameTycoon {
 public:
  void Load() override {}
  void LoadUI() override {}
};

class PageBattleTest : public BattleFixture {
 protected:
  // The recorder is installed before a page opens. The text gives the title its pattern, so stage
  // 7 reads "Stage 7", and the 40 is the unit limit expected in the subjugation read-out. Battles
  // change the global time scale, so it is set to 1 here and again in the destructor.
  PageBattleTest() {
    Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(music);
    Text("str_stage", "Stage {0}");
    Define("subjugation_produce_unit_max_vlaue", 40);
    engine::Time::timeScale(1);
  }
  ~PageBattleTest() override { engine::Time::timeScale(1); }

  // The village with its camera and a stage that holds the battle field.
  void Village() {
    auto cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform().position({0, 0, -10});
    auto& cam = cameraObject->AddComponent<engine::Camera>();
    camera = &cameraObject->AddComponent<PanAndZoom>();
    camera->cam = &cam;
    auto& village = engine::GameObject::Create("Village")->AddComponent<BedVillage>();
    village.ingameCamera = camera;
    root.InGameSystem().RegisteInGame(&village);
    auto& stageObject = engine::GameObject::Create("StageBG_01")->AddComponent<InGameStage>();
    stageObject.ingameBattle = &Field();
    // The field stands away from the origin, so a camera that has moved to it reads (4, -3) and
    // one that has not reads (0, 0). The camera's own depth of -10 has to survive that move.
    Field().transform().position({4, -3, 0});
    village.curInGameStage = &stageObject;
  }
  // Adds a stage row under the key pair of num and sub, where sub is -1 for a main stage and 0 or
  // more for a hidden one. The last two lists run in parallel: {kMelee} with {2} asks for two of
  // that monster. Tests add rewards to the returned row after this call, so the table has to share
  // the object.
  std::shared_ptr<Kestovar::BattleStageData> Row(int num, int sub, int boss, std::vector<int> monsters,
                                                 std::vector<int> counts) {
    auto row = std::make_shared<Kestovar::BattleStageData>();
    row->chapter_group(1);
    row->stage_num(num);
    row->stage_sub(sub);
    row->boss(boss);
    row->monster_idx(std::move(monsters));
    row->appear_value(std::move(counts));
    AddRow<Kestovar::BattleStage>(row, std::to_string(num), std::to_string(sub));
    return row;
  }
  // Opens the page without starting a battle; that takes a call to Set. The page is handed over in
  // a callback, so the harness steps until it has come.
  PageBattle& Open() {
    PageBattle* page = nullptr;
    root.UISystem().OpenUI<PageBattle>([&](PageBattle& p) { page = &p; });
    EXPECT_TRUE(h.StepUntil([&] { return page != nullptr; }, 5));
    return *page;
  }
  PageBattle& SetStage(int num, int sub) {
    PageBattle& page = Open();
    // The last argument chooses the table. False reads a stage row by number and sub stage; with
    // true, as in Set(5, 3, true), the first number is the subjugation chapter and the second the
    // subjugation stage.
    page.Set(num, sub, false);
    // The page's show has run and its leave button has unlocked.
    h.StepSeconds(0.6);
    return page;
  }
  // The leave button, open once stage 1 has been entered.
  void ExitOpen() {
    // The row alone does not open the gate: it asks for stage 1, so StageEnter below records that
    // stage as entered. Tests that leave a running battle call this before Set, or call Set again
    // afterwards.
    auto row = std::make_shared<Kestovar::ContentsOpenData>();
    row->idx(1004);
    row->stage(1);
    row->value(0);
    AddRow<Kestovar::ContentsOpen>(row, "1004");
    stage().StageEnter(1, 1, -1);
  }
  // The UI system can still return a popup that has been closed, so only one that is active in the
  // hierarchy counts as a question on the screen.
  Kestovar::PopupMessage* Confirmation() {
    auto* popup = root.UISystem().GetUI<Kestovar::PopupMessage>();
    return popup && popup->gameObject().activeInHierarchy() ? popup : nullptr;
  }
  static bool Shown(const ItemBattleCharacterInGame& item) { return item.gameObject().activeSelf(); }

  std::shared_ptr<MusicSound> music = std::make_shared<MusicSound>();
  // Null until Village has run.
  PanAndZoom* camera = nullptr;
};

TEST_F(PageBattleTest, SetRecordsTheAttemptOnceAndTitlesAndScoresTheStageByItsRow) {
  struct Case {
    int num, sub, boss;
    const char* title;
    const char* bgm;
  };
  const Case cases[] = {{7, -1, -1, "Stage 7", "bgm_vorel_stage"},
                        {8, -1, 1, "Stage 8", "bgm_boss"},
                        {7, 0, 0, "???", "bgm_vorel_stage"},
                        {7, 1, 0, "???", "bgm_hidden"}};
  Village();
  for (const Case& c : cases) Row(c.num, c.sub, c.boss, {kMelee}, {2});
  for (const Case& c : cases) {
    // The trace packs the case into one number: stage 8 with sub -1 and boss 1 gives 800 - 10 + 1
    // = 791.
    SCOPED_TRACE(c.num * 100 + c.sub * 10 + c.boss);
    music->music.clear();
    PageBattle& page = SetStage(c.num, c.sub);
    EXPECT_EQ(page.textStage->text(), c.title);
    EXPECT_EQ(music->music, std::vector<std::string>{c.bgm});
    std::shared_ptr<StageClearData> record;
    // Recorded once: a second entry would count a retry.
    ASSERT_TRUE(stage().stageState.TryGetValue(Kestovar::StageKey{c.num, c.sub}, record));
    EXPECT_EQ(record->tryCount, 0);
    // The row's two monsters are asked of the field.
    EXPECT_EQ(Field().loadMonsterUnitCnt, 2);
    EXPECT_EQ(Field().hidden, c.sub != -1);
    // The same field serves the next case, so this battle is ended before Set is called again.
    Field().EndBattle(true);
  }
}

TEST_F(PageBattleTest, TheMusicOptionOffPlaysNothing) {
  Village();
  Row(3, -1, 1, {kMelee}, {1});
  // Switched off before Set, which is where the music is asked for. The row is a boss row that
  // would otherwise play "bgm_boss".
  user().Bgm = false;
  SetStage(3, -1);
  EXPECT_TRUE(music->music.empty());
}

// An unknown key must stop Set before its side effects. It logs an error, but leaves no attempt in
// the player's record, no result handler on the field and no music.
TEST_F(PageBattleTest, AKeyWithoutARowStartsNothingAndWritesNothing) {
  Village();
  PageBattle& page = Open();
  page.Set(99, -1, false);
  EXPECT_GE(h.CountLogs(engine::LogType::Error), 1);
  EXPECT_FALSE(stage().stageState.ContainsKey(Kestovar::StageKey{99, -1}));
  EXPECT_EQ(Field().OnResult, nullptr);
  EXPECT_TRUE(music->music.empty());
}

TEST_F(PageBattleTest, TheSpeedIsHonouredOnlyWithAdsFreeAndTheSavedChoiceFollows) {
  struct Case {
    bool adsFree;
    float scale;
    int saved;
  };
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  for (const Case& c : {Case{false, 1.0f, 0}, Case{true, 1.5f, 1}}) {
    SCOPED_TRACE(c.adsFree);
    root.Find<ShopSystem>()->IsAdsFree.Value(c.adsFree);
    // Written in each pass, because the pass without ads-free falls back to speed 1.0 and
    // overwrites the saved 1 with 0. With ads-free the saved 1 stays and gives 1.5.
    engine::Preferences::SetInt(PageBattle::saveKeyBattleSpeed, 1);
    PageBattle& page = SetStage(1, -1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale);
    EXPECT_EQ(engine::Preferences::GetInt(PageBattle::saveKeyBattleSpeed, -1), c.saved);
    EXPECT_EQ(page.toggleOnObjects[0]->activeSelf(), c.adsFree);
    EXPECT_EQ(page.toggleOffObjects[0]->activeSelf(), !c.adsFree);
    Field().EndBattle(true);
  }
}

TEST_F(PageBattleTest, AStageBattleShowsFiveHeroButtonsWithAnEmptySlotLockedWithoutClick) {
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  OwnHero(kHero, 100);
  // A stage party has five slots and each gets a button, filled or not. An empty slot keeps -1 as
  // its hero and shows the lock, and a tap on it must not count as sending a hero.
  Slot({kHero, -1, -1, -1, -1});
  PageBattle& page = SetStage(1, -1);
  for (size_t i = 0; i < page.heroItems.size(); ++i) EXPECT_EQ(Shown(*page.heroItems[i]), i < 5) << i;
  ItemBattleCharacterInGame& empty = *page.heroItems[1];
  EXPECT_EQ(empty.TableIndex(), -1);
  EXPECT_TRUE(empty.lockObj->activeSelf());
  empty.OnClickSelectBtn();
  EXPECT_FALSE(empty.IsEnterBattle);
  EXPECT_EQ(page.heroItems[0]->TableIndex(), kHero);
  EXPECT_FALSE(page.heroItems[0]->lockObj->activeSelf());
}

TEST_F(PageBattleTest, ASubjugationBattlePacksTheHeroesThatStillStand) {
  auto sRow = std::make_shared<Kestovar::SubjugationStageData>();
  sRow->subjugation_chapter(2);
  sRow->boss(-1);
  sRow->monster_idx({kMelee});
  sRow->appear_value({1});
  AddRow<Kestovar::SubjugationStage>(sRow, "3");
  // Fills the keys 1 to 40 but skips 3, which has its own row above. Stage 3 of 40 rows is the 3 /
  // 40 = 0.075 expected of the progress bar.
  for (int key = 1; key <= 40; ++key) {
    if (key == 3) continue;
    AddRow<Kestovar::SubjugationStage>(std::make_shared<Kestovar::SubjugationStageData>(),
                                       std::to_string(key));
  }
  auto chapter = std::make_shared<Kestovar::SubjugationChapterData>();
  chapter->increase_value(2500);
  AddRow<Kestovar::SubjugationChapter>(chapter, "5");
  Village();
  OwnHero(kHero, 100);
  OwnHero(kHero2, 100);
  SubjugationData& party = *mode().Subjugation();
  party.HeroSlot.Clear();
  party.HeroSlot.Add(kHero);
  party.HeroSlot.Add(kHero2);
  // One entry for each slot, in the order of HeroSlot. kHero has 0 hit points and gets no button,
  // so kHero2 with 50 moves up to the first one and the second stays hidden.
  party.HeroHp = {0, 50};
  PageBattle& page = Open();
  // Chapter 5 and stage 3. The chapter row's increase value of 2500 has to arrive at the field as
  // MultiMonsterStat.
  page.Set(5, 3, true);
  EXPECT_TRUE(Shown(*page.heroItems[0]));
  EXPECT_EQ(page.heroItems[0]->TableIndex(), kHero2);
  EXPECT_FALSE(Shown(*page.heroItems[1]));
  EXPECT_EQ(Field().MultiMonsterStat, 2500);
  EXPECT_TRUE(page.subjugationObj->activeSelf());
  EXPECT_FLOAT_EQ(page.subjugationSlider->value(), 0.075f);
  EXPECT_EQ(music->music, std::vector<std::string>{"bgm_subjugation_stage"});
  EXPECT_EQ(page.textSubjUnitCount->text(), "0/40");
}

TEST_F(PageBattleTest, HitPointsReadInWholePercentWithAFloorForTheLivingAndLockTheExitWhenLow) {
  struct Case {
    int cur;
    float ratio;
    const char* text;
    float bar;
    bool exitOpen;
  };
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  // A ratio of 0.003 would round down to 0%, but a living side never reads lower than 1%, and its
  // bar follows with 0.01. With 0 hit points both read zero. The leave button is open after each
  // Set, stays open at 50% and closes in the two low cases.
  for (const Case& c : {Case{50, 0.5f, "50%", 0.5f, true}, Case{5, 0.003f, "1%", 0.01f, false},
                        Case{0, 0.0f, "0%", 0.0f, false}}) {
    SCOPED_TRACE(c.text);
    PageBattle& page = SetStage(1, -1);
    EXPECT_TRUE(page.closeBtn->interactable());
    page.OnChangeMonsterHP(engine::BigInteger(c.cur), c.ratio);
    EXPECT_EQ(page.textMonsterHp->text(), c.text);
    EXPECT_FLOAT_EQ(page.sliderMonsterHp->value(), c.bar);
    // The monsters' gauge is its own: the player's keeps the full bar the start gave it.
    EXPECT_NE(page.sliderPlayerHp.get(), page.sliderMonsterHp.get());
    EXPECT_FLOAT_EQ(page.sliderPlayerHp->value(), 1);
    EXPECT_EQ(page.closeBtn->interactable(), c.exitOpen);
    Field().EndBattle(true);
  }
}

TEST_F(PageBattleTest, AtMostFiveBossesGetAButtonInTheOrderOfTheirIndex) {
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  PageBattle& page = SetStage(1, -1);
  ASSERT_EQ(page.ingameBattle.get(), &Field());
  Field().BossUnitIdxs.clear();
  // Six bosses are entered under the unit keys 10 to 60. The buttons take the keys in rising
  // order, so buttons 0 to 4 hold 10 to 50 and the sixth boss goes without. OnReadyBattle reads
  // this map, so it is called after the map has been replaced.
  for (int u = 1; u <= 6; ++u) Field().BossUnitIdxs[u * 10] = kBoss;
  page.OnReadyBattle();
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Shown(*page.bossItems[i])) << i;
    EXPECT_EQ(page.bossItems[i]->slotIndex, (i + 1) * 10);
  }
}

TEST_F(PageBattleTest, AHeroButtonSendsItsHeroOnceAndGreysWhenTheHeroFalls) {
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  OwnHero(kHero, 100);
  Slot({kHero, -1, -1, -1, -1});
  PageBattle& page = SetStage(1, -1);
  ItemBattleCharacterInGame& item = *page.heroItems[0];
  std::vector<int> sent;
  // This handler records the hero of each tap. The first tap marks the button as entered, so the
  // second must not report the hero again.
  item.SetClickEvent([&](int hero) { sent.push_back(hero); });
  item.OnClickSelectBtn();
  item.OnClickSelectBtn();
  EXPECT_EQ(sent, std::vector<int>{kHero});
  EXPECT_TRUE(item.joinObj->activeSelf());
  // An update carries the index of its hero, and a button ignores those of other heroes; otherwise
  // kHero2 falling would empty kHero's bar.
  item.OnUpdateHp(kHero2, 0, 100);
  EXPECT_FLOAT_EQ(item.hpSlider->value(), 1.0f);
  // At half a hit point the button is dimmed but still marked as joined; the mark goes when the
  // hit points reach 0. The later update to 80 does not lift the dim, so a fallen hero cannot look
  // ready again within the battle.
  item.OnUpdateHp(kHero, 0.5f, 100);
  EXPECT_TRUE(item.dim->activeSelf());
  EXPECT_TRUE(item.joinObj->activeSelf());
  item.OnUpdateHp(kHero, 0, 0);
  EXPECT_FLOAT_EQ(item.hpSlider->value(), 0.0f);
  EXPECT_FALSE(item.joinObj->activeSelf());
  item.OnUpdateHp(kHero, 80, 100);
  EXPECT_TRUE(item.dim->activeSelf());
}

// Nothing is forced here: the battle comes to its start by stepping alone. The page must then
// still show, hold the village camera's transform and keep its position check switched on.
TEST_F(PageBattleTest, AStageBattleStartsFromThePageAndTheCameraStaysOnTheField) {
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  Army(kMeleeUnit, 2);
  PageBattle& page = SetStage(1, -1);
  ASSERT_TRUE(StepUntilStarted(Field()));
  h.Step();
  EXPECT_EQ(page.mainCamTF.get(), &camera->transform());
  EXPECT_TRUE(page.checkCameraPos);
  EXPECT_TRUE(page.gameObject().activeInHierarchy());
  const engine::Vector3 at = camera->transform().position();
  EXPECT_FLOAT_EQ(at.x, 4);
  EXPECT_FLOAT_EQ(at.y, -3);
  EXPECT_FLOAT_EQ(at.z, -10);
  EXPECT_FALSE(page.EndBattle);
}

TEST_F(PageBattleTest, AVictoryGrantsEachRewardAtOnceWithTheMoneyAtTheArmysWorthOnTheFirstTryOnly) {
  struct Case {
    bool firstTry;
  };
  Village();
  auto row = Row(1, -1, -1, {kMelee}, {1});
  row->clear_reward_type({1, 1});
  row->clear_reward_idx({1, 3});
  row->clear_reward_value({500, 20});
  Army(kMeleeUnit, 2);
  for (const Case& c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.firstTry);
    PageBattle& page = SetStage(1, -1);
    // The balance and the stage reward are read before the result is given, because the grant
    // changes the balance. On the first try the row's 500 is ignored in favour of
    // GetStageMoneyReward; the continued victory pays the 500 itself.
    const engine::BigInteger money = mode().Money().Value();
    const engine::BigInteger expected =
        money + (c.firstTry ? ProjectUtility::GetStageMoneyReward() : engine::BigInteger(500));
    if (c.firstTry)
      page.OnResult(true);
    else
      page.OnContinuedResult(true);
    EXPECT_EQ(mode().Money().Value(), expected);
    EXPECT_TRUE(stage().IsClearStage(1, -1));
    Field().EndBattle(true);
  }
}

TEST_F(PageBattleTest, LeavingARunningBattleAsksAtZeroSpeedAndStayGivesTheSpeedBack) {
  ExitOpen();
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  root.Find<ShopSystem>()->IsAdsFree.Value(true);
  // The battle runs at 1.5 rather than 1.0, so that giving the speed back can be told from merely
  // resetting it.
  engine::Preferences::SetInt(PageBattle::saveKeyBattleSpeed, 1);
  PageBattle& page = SetStage(1, -1);
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
  // While the battle runs, Hide asks instead of closing, and holds the game at scale 0 until there
  // is an answer.
  page.Hide();
  ASSERT_TRUE(h.StepUntil([&] { return Confirmation() != nullptr; }, 2));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  Confirmation()->OnClickNo();
  h.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
  EXPECT_TRUE(page.gameObject().activeInHierarchy());
}

TEST_F(PageBattleTest, LeavingWritesTheSurvivingArmyBackAndTheExitGateHoldsTheBackKeyToo) {
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  Army(kMeleeUnit, 3);
  PageBattle& page = SetStage(1, -1);
  ASSERT_TRUE(StepUntilStarted(Field()));
  // The leave button is closed: the back key asks nothing.
  page.Hide();
  h.Step(3);
  EXPECT_EQ(Confirmation(), nullptr);
  ExitOpen();
  // With the gate now open, the battle is ended and set up anew, and the back key is tried again
  // once it has started.
  Field().EndBattle(true);
  page.Set(1, -1, false);
  ASSERT_TRUE(StepUntilStarted(Field()));
  // The survivors are counted on the field before the page is left. Leaving writes them into the
  // player's unit list, which must then hold the same number.
  const size_t live = Field().GetLiveUnitList().size();
  ASSERT_GT(live, 0u);
  page.Hide();
  ASSERT_TRUE(h.StepUntil([&] { return Confirmation() != nullptr; }, 2));
  Confirmation()->OnClickYes();
  EXPECT_EQ(static_cast<size_t>(stage().UnitList.Count()), live);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PageBattleTest, FromTheResultUntilItsStepsHaveRunThePageDoesNotLeave) {
  ExitOpen();
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  PageBattle& page = SetStage(1, -1);
  // The result starts timed steps. At first Hide does nothing, not even ask; after 0.6 seconds the
  // battle counts as over and the losing banner shows; 1.1 seconds later Hide closes the page
  // without a question.
  page.OnResult(false);
  page.Hide();
  h.Step(3);
  EXPECT_EQ(Confirmation(), nullptr);
  EXPECT_TRUE(page.gameObject().activeInHierarchy());
  h.StepSeconds(0.6);
  EXPECT_TRUE(page.EndBattle);
  EXPECT_TRUE(page.monsterWinResult->activeSelf());
  EXPECT_FALSE(page.playerWinResult->activeSelf());
  h.StepSeconds(1.1);
  page.Hide();
  h.StepSeconds(1);
  EXPECT_FALSE(page.gameObject().activeInHierarchy());
  EXPECT_EQ(Confirmation(), nullptr);
}

TEST_F(PageBattleTest, ABattleChainedFromTheResultStartsAsANewBattle) {
  ExitOpen();
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  PageBattle& page = SetStage(1, -1);
  // Leaves an empty player gauge and a running result behind. Set is called 0.6 seconds into that
  // result, before its popup is due at 1.5, so the new battle has to clear the end flag and the
  // banner, unlock the leave button and cancel the steps still to come.
  page.OnChangePlayerHP(engine::BigInteger(0), 0);
  page.OnResult(false);
  h.StepSeconds(0.6);
  ASSERT_TRUE(page.EndBattle);
  page.Set(1, -1, false);
  EXPECT_FALSE(page.EndBattle);
  EXPECT_TRUE(page.closeBtn->interactable());
  // The last battle's late steps do nothing to this one.
  h.StepSeconds(1.5);
  EXPECT_FALSE(page.EndBattle);
  EXPECT_FALSE(page.monsterWinResult->activeSelf());
}

}  // namespace

namespace {

TEST_F(PageBattleTest, TheStageInformationStartsTheStagesBattleOnThePage) {
  Village();
  auto row = Row(2, -1, -1, {kMelee}, {1});
  Army(kMeleeUnit, 1);
  PopupBattleInfo* info = nullptr;
  root.UISystem().OpenUI<PopupBattleInfo>([&](PopupBattleInfo& p) {
    p.Init(row);
    info = &p;
  });
  ASSERT_TRUE(h.StepUntil([&] { return info != nullptr; }, 2));
  // Pressing the button through its click event covers the whole path: the popup opens the page
  // and passes on the row's key. The attempt recorded under {2, -1} shows that Set has run with
  // it.
  info->startBtn->onClick.Invoke();
  PageBattle* page = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (page = root.UISystem().GetUI<PageBattle>()) != nullptr; }, 2));
  EXPECT_EQ(page->stageNum, 2);
  EXPECT_TRUE(stage().stageState.ContainsKey(Kestovar::StageKey{2, -1}));
  EXPECT_TRUE(StepUntilStarted(Field()));
}

}  // namespace

namespace {

TEST_F(PageBattleTest, AWonMainStageSendsItsEndAndClearEventsWithWholeNumbers) {
  Village();
  Row(5, -1, -1, {kMelee}, {1});
  OwnHero(kHero, 100);
  // The hero sits in slot 1 behind an empty slot 0, to show that this event sends an empty slot as
  // 0 and not as the stored -1.
  Slot({-1, kHero, -1, -1, -1});
  PageBattle& page = SetStage(5, -1);
  // Cleared after Set, so that only what the result sends is counted.
  events->clear();
  page.OnResult(true);
  ASSERT_EQ(events->size(), 2u);
  const auto& end = (*events)[0];
  EXPECT_EQ(end.name, "m_stage_end");
  std::vector<std::string> keys;
  for (const auto& p : end.args) keys.push_back(p._key);
  // The keys are compared with their order, so a parameter that is added, renamed or moved fails
  // here.
  EXPECT_EQ(keys, (std::vector<std::string>{"chapter", "stage", "use_hero_idx_slot0", "use_hero_idx_slot1",
                                            "use_hero_idx_slot2", "use_hero_idx_slot3", "use_hero_idx_slot4",
                                            "power", "result", "time"}));
  EXPECT_EQ(end.Param("chapter"), "1");
  EXPECT_EQ(end.Param("stage"), "5");
  EXPECT_EQ(end.Param("use_hero_idx_slot0"), "0");
  EXPECT_EQ(end.Param("use_hero_idx_slot1"), std::to_string(kHero));
  EXPECT_EQ(end.Param("result"), "0");
  EXPECT_EQ((*events)[1].name, "m_stage_clear_1_5");
  EXPECT_TRUE((*events)[1].args.empty());
}

TEST_F(PageBattleTest, ASubjugationResultIsReportedEitherWayAndAWinCountsOnceForTheDay) {
  auto sRow = std::make_shared<Kestovar::SubjugationStageData>();
  sRow->boss(-1);
  sRow->monster_idx({kMelee});
  sRow->appear_value({1});
  AddRow<Kestovar::SubjugationStage>(sRow, "1");
  Village();
  for (bool win : {false, true}) {
    SCOPED_TRACE(win);
    PageBattle& page = Open();
    page.Set(2, 1, true);
    events->clear();
    // Both records are cleared after Set, so each pass sees only its own result; without that the
    // win would also count the events of the defeat before it.
    quests->added.clear();
    page.OnResult(win);
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ((*events)[0].name, "m_subjugation_end");
    // An empty slot is sent as stored, -1.
    ASSERT_TRUE((*events)[0].Has("slot0"));
    for (const auto& p : (*events)[0].args)
      if (p._key == "slot0") EXPECT_EQ(p._value, -1);
    EXPECT_FALSE((*events)[0].Param("power").empty());
    // The number runs against the flag: 0 reports a win and 1 a defeat.
    EXPECT_EQ((*events)[0].Param("result"), win ? "0" : "1");
    EXPECT_EQ(quests->Total(DailyQuestType::ClearSubjugation), win ? 1 : 0);
    Field().EndBattle(true);
  }
}

}  // namespace

namespace {

TEST_F(PageBattleTest, AFallenMonstersCoinAsksThePageOnlyWhileItShows) {
  ExitOpen();
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  PageBattle& page = SetStage(1, -1);
  // The result is the one given here: the field, without an army, would report its own.
  Field().OnResult = nullptr;
  // The hook is static and outlives the page. It is set while the page shows and must be gone once
  // the page has closed, or a later coin would ask a page that is no longer there to see.
  EXPECT_TRUE(static_cast<bool>(UnitGoodsEffect::StageRewardSprite()));
  // A row without a currency reward leaves the coin its own picture.
  EXPECT_EQ(page.GetStageRewardSprite(), nullptr);
  page.OnResult(false);
  h.StepSeconds(1.6);
  ASSERT_TRUE(page.EndBattle);
  page.Hide();
  h.StepSeconds(1);
  ASSERT_FALSE(page.gameObject().activeInHierarchy());
  EXPECT_FALSE(static_cast<bool>(UnitGoodsEffect::StageRewardSprite()));
}

TEST_F(PageBattleTest, AutoRespawnSendsEveryWaitingHeroAtTheStartWithOneGroupSound) {
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  Army(kMeleeUnit, 1);
  OwnHero(kHero, 100);
  OwnHero(kHero2, 100);
  Slot({kHero, kHero2, -1, -1, -1});
  // Saved before SetStage, so that the page comes up with auto-respawn on and sends the heroes at
  // the start without a tap.
  engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoRespawn, 1);
  PageBattle& page = SetStage(1, -1);
  music->played.clear();
  ASSERT_TRUE(StepUntilStarted(Field()));
  EXPECT_TRUE(page.heroItems[0]->IsEnterBattle);
  EXPECT_TRUE(page.heroItems[1]->IsEnterBattle);
  // Slot 2 is empty, so its button must stay out of the group. The sound belongs to the group and
  // not to a hero: two heroes entering still give one.
  EXPECT_FALSE(page.heroItems[2]->IsEnterBattle);
  EXPECT_EQ(std::count(music->played.begin(), music->played.end(), "effect_vorel_boom"), 1);
  // With every hero in, turning it on again sends nobody and sounds nothing.
  music->played.clear();
  page.autoRespawnExecute = false;
  page.AutoHeroRespawn();
  EXPECT_EQ(std::count(music->played.begin(), music->played.end(), "effect_vorel_boom"), 0);
}

}  // namespace

namespace {

// Which result follows a battle, 1.5 s after it: a won fire stage has its own, every other ends
// (a continued fire battle too) on the ordinary one with the row's key and rewards.
TEST_F(PageBattleTest, TheResultPopupOpensAfterTheBannerAndAWonFireStageHasItsOwn) {
  struct Case {
    bool fire, win, firstTry, firePopup;
  };
  const Case cases[] = {{true, true, true, true},
                        {true, false, true, false},
                        {true, true, false, false},
                        {false, true, true, false}};
  Village();
  auto fireRow = Row(4, -1, -1, {kMelee}, {1});
  // The torch, type 3 with index 1, is what sets this row apart from plainRow as a fire stage.
  fireRow->clear_reward_type({3, 1});
  fireRow->clear_reward_idx({1, 3});
  fireRow->clear_reward_value({1, 20});
  auto plainRow = Row(5, -1, -1, {kMelee}, {1});
  plainRow->clear_reward_type({1});
  plainRow->clear_reward_idx({3});
  plainRow->clear_reward_value({20});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fire * 100 + c.win * 10 + c.firstTry);
    const int num = c.fire ? 4 : 5;
    PageBattle& page = SetStage(num, -1);
    // The result is the one given here: the field, without an army, would report its own.
    Field().OnResult = nullptr;
    if (c.firstTry)
      page.OnResult(c.win);
    else
      page.OnContinuedResult(c.win);
    // The popup is due 1.5 seconds after the result and is looked for on both sides of that
    // moment, at 1.3 and at 1.8 seconds. The screens are fetched again for the second look, since
    // they may not have existed at the first.
    h.StepSeconds(1.3);
    auto* result = root.UISystem().GetUI<PopupBattleResult>();
    auto* fire = root.UISystem().GetUI<PopupBattleResultFire>();
    EXPECT_FALSE(result && result->gameObject().activeInHierarchy());
    h.StepSeconds(0.5);
    result = root.UISystem().GetUI<PopupBattleResult>();
    fire = root.UISystem().GetUI<PopupBattleResultFire>();
    const bool resultShown = result && result->gameObject().activeInHierarchy();
    const bool fireShown = fire && fire->gameObject().activeInHierarchy();
    EXPECT_EQ(fireShown, c.firePopup);
    EXPECT_EQ(resultShown, !c.firePopup);
    if (fireShown) EXPECT_EQ(fire->stageData, fireRow);
    if (resultShown) {
      EXPECT_EQ(result->stageNum, num);
      EXPECT_EQ(result->stageSub, -1);
      EXPECT_EQ(result->playerWin, c.win);
      EXPECT_FALSE(result->subjugation);
    }
    // Its OK leaves the battle.
    if (fireShown) fire->OnClickClose();
    if (resultShown) result->OnClickClose();
    h.StepSeconds(1);
    EXPECT_FALSE(page.gameObject().activeInHierarchy());
  }
}

}  // namespace

namespace {

// Follows the player past the result popup, when the pager returns to the village and a tutorial,
// the reward list, the shop or the fire dim comes next.
class PageBattleNextPageTest : public PageBattleTest {
 protected:
  // Gives a stage a tutorial. idx is the tutorial's number and also the key under which the
  // player's record lists it once cleared. Content gates such as 1002 are rows of the same table.
  void Tutorial(int idx, int stageNum, int value) {
    auto row = std::make_shared<Kestovar::ContentsOpenData>();
    row->idx(idx);
    row->stage(stageNum);
    row->value(value);
    AddRow<Kestovar::ContentsOpen>(row, std::to_string(idx));
  }
  // The pager on the stage map, where a battle is started from.
  HUDBottom& Pager() {
    root.UISystem().OpenUI<HUDBottom>();
    HUDBottom* bottom = nullptr;
    EXPECT_TRUE(h.StepUntil([&] { return (bottom = root.UISystem().GetUI<HUDBottom>()) != nullptr; }, 2));
    // Set by hand instead of waiting for whatever completes it in the game.
    bottom->WaitComplete = true;
    h.StepSeconds(1);
    // Moving to the stage map first makes the later return to InGame a real page change, one that
    // the tests can watch.
    bottom->ChangePage(static_cast<int>(HUDBottom::BottomUIState::StageLobby), false);
    h.Step(2);
    return *bottom;
  }
  // Null also when the list exists but is closed, so a caller can ask directly whether it shows.
  Kestovar::PopupGetRewardInfo* RewardList() {
    auto* list = root.UISystem().GetUI<Kestovar::PopupGetRewardInfo>();
    return list && list->gameObject().activeInHierarchy() ? list : nullptr;
  }
  // A battle on the page that ends with the given result, closed from its result popup.
  PageBattle& FightAndClose(int num, bool win, bool firstTry = true) {
    PageBattle& page = SetStage(num, -1);
    Field().OnResult = nullptr;
    if (firstTry)
      page.OnResult(win);
    else
      page.OnContinuedResult(win);
    PopupBattleResult* result = nullptr;
    // The popup opens about 1.5 seconds after the result, well within the 3 seconds allowed.
    EXPECT_TRUE(h.StepUntil(
        [&] {
          result = root.UISystem().GetUI<PopupBattleResult>();
          return result && result->gameObject().activeInHierarchy();
        },
        3));
    if (result) result->OnClickClose();
    return page;
  }
};

TEST_F(PageBattleNextPageTest, TheTutorialAfterABattleFollowsTheStagesOwnRowElseTheOnesPassedBy) {
  struct Case {
    int num, sub;
    bool win;
    std::vector<std::string> cleared;
    bool skipAds;
    int expected;
  };
  Tutorial(2, 3, 1);
  Tutorial(50, 3, 2);    // the last row of stage 3 is the one that counts
  Tutorial(1002, 4, 0);  // a content gate, not a tutorial
  Tutorial(3, 6, 0);
  Tutorial(101, 8, 0);
  Tutorial(104, 9, 0);
  // Stage 3 has its own row 50, which answers a defeat but not a win. Stage 7 has none and takes 3
  // from stage 6, which was passed by. Stage 10 with 3 cleared takes 101, or 104 when ads are
  // skipped, yet stage 8 still gets its own 101 then. Stage 9 with 104 cleared gets nothing,
  // although 3 and 101 are still open: a stage's own cleared row ends the search.
  const Case cases[] = {
      {3, -1, true, {}, false, -1},
      {3, -1, false, {}, false, 50},
      {3, -1, false, {"50"}, false, -1},
      {4, -1, true, {}, false, -1},
      {7, -1, true, {}, false, 3},
      {7, 2, false, {}, false, 3},
      // A hidden stage of a stage with its own row does not take that row.
      {3, 1, true, {}, false, -1},
      {8, -1, true, {"3"}, true, 101},
      {10, -1, true, {"3"}, false, 101},
      {10, -1, true, {"3"}, true, 104},
      {9, -1, true, {"104"}, false, -1},
      {10, -1, true, {"3", "104"}, true, -1},
  };
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  PageBattle& page = SetStage(1, -1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.num) + "," + std::to_string(c.sub) + (c.win ? " won" : " lost"));
    user().Tutorial = c.cleared;
    root.adsFree = [skip = c.skipAds] { return skip; };
    // The battle set up above only provides a page. IsStartTutorial goes by these two fields, the
    // player's cleared list and the ads answer, so each case writes them directly instead of
    // fighting.
    page.stageNum = c.num;
    page.stageSub = c.sub;
    EXPECT_EQ(page.IsStartTutorial(c.win), c.expected);
  }
}

TEST_F(PageBattleNextPageTest, APagerTutorialStartsAtTheVillageWithoutAListAndAnotherAfterTheList) {
  struct Case {
    int tutorial;
    bool win;
    const char* started;  // nullptr: none
    bool list;
  };
  // Tutorials 2, 3 and 104 start at the village in place of the reward list. Tutorial 7 comes with
  // the list after a win, and after a defeat, where there is no list, it does not start at all.
  const Case cases[] = {{2, true, "2", false},
                        {7, true, "7", true},
                        {3, false, "3", false},
                        {7, false, nullptr, false},
                        {104, false, "104", false}};
  Village();
  HUDBottom& bottom = Pager();
  Row(5, -1, -1, {kMelee}, {1});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tutorial) + (c.win ? " won" : " lost"));
    Tutorial(c.tutorial, 5, 0);
    user().Tutorial.clear();
    battleTutorial->started.clear();
    bottom.ChangePage(static_cast<int>(HUDBottom::BottomUIState::StageLobby), false);
    h.Step(2);
    PageBattle& page = FightAndClose(5, c.win);
    // Nothing starts before the pager has arrived.
    h.Step();
    // One step after the popup has closed the pager may or may not have arrived. An empty record
    // is therefore demanded only while it is still on its way, or when no tutorial is due.
    if (bottom.UIState() != static_cast<int>(HUDBottom::BottomUIState::InGame) || c.started == nullptr)
      EXPECT_TRUE(battleTutorial->started.empty());
    h.StepSeconds(2);
    EXPECT_FALSE(page.gameObject().activeInHierarchy());
    EXPECT_EQ(bottom.UIState(), static_cast<int>(HUDBottom::BottomUIState::InGame));
    EXPECT_EQ(battleTutorial->started,
              c.started ? std::vector<std::string>{c.started} : std::vector<std::string>{});
    EXPECT_EQ(RewardList() != nullptr, c.list);
    if (auto* list = RewardList()) list->Hide();
    battleTutorial->End();
    h.StepSeconds(0.5);
    // The table is emptied and loaded again, because the tutorial of this pass sits on stage 5 as
    // well and would compete with the one of the next pass.
    auto gates = tables->GetTable<Kestovar::ContentsOpen>();
    gates->DataList({});
    gates->FirstKey({});
    tables->Load();
  }
}

}  // namespace

namespace {

// The reward list of a won stage shows what was granted, and the top bar holds the granted amounts
// back until the list has shown.
TEST_F(PageBattleNextPageTest, TheRewardListShowsTheAmountsGrantedAndTheBarCatchesUpWhenItShows) {
  Village();
  HUDBottom& bottom = Pager();
  root.UISystem().OpenUI<HUD>();
  ASSERT_TRUE(h.StepUntil([&] { return root.UISystem().GetUI<HUD>() != nullptr; }, 2));
  HUD& bar = *root.UISystem().GetUI<HUD>();
  auto row = Row(5, -1, -1, {kMelee}, {1});
  row->clear_reward_type({1, 1});
  row->clear_reward_idx({1, 3});
  row->clear_reward_value({500, 20});
  Army(kMeleeUnit, 2);
  for (bool firstTry : {true, false}) {
    SCOPED_TRACE(firstTry);
    bottom.ChangePage(static_cast<int>(HUDBottom::BottomUIState::StageLobby), false);
    h.Step(2);
    const engine::BigInteger money =
        firstTry ? ProjectUtility::GetStageMoneyReward() : engine::BigInteger(500);
    FightAndClose(5, true, firstTry);
    // The 20 gems are already in the balance. The offset of -20 keeps the bar on the old figure
    // until the list shows, when both offsets return to zero.
    EXPECT_EQ(bar.displayCash, -20);
    Kestovar::PopupGetRewardInfo* list = nullptr;
    ASSERT_TRUE(h.StepUntil([&] { return (list = RewardList()) != nullptr; }, 3));
    h.StepSeconds(1);
    ASSERT_GE(list->itemList.size(), 2u);
    EXPECT_EQ(list->itemList[0]->rewardText->text(), Kestovar::ItemReward::AmountText(1, 1, money));
    EXPECT_EQ(list->itemList[1]->rewardText->text(), Kestovar::ItemReward::AmountText(1, 3, 20));
    EXPECT_EQ(bar.displayCash, 0);
    EXPECT_TRUE(bar.displayMoney.IsZero());
    list->Hide();
    h.StepSeconds(0.5);
  }
}

TEST_F(PageBattleNextPageTest,
       ADefeatLetsTheHeldCountersGoAndTheShopShortcutHidesTheVillageIconsUntilItCloses) {
  Village();
  HUDBottom& bottom = Pager();
  root.UISystem().OpenUI<HUD>();
  ASSERT_TRUE(h.StepUntil([&] { return root.UISystem().GetUI<HUD>() != nullptr; }, 2));
  HUD& bar = *root.UISystem().GetUI<HUD>();
  // The stage map's page asks the root for frames, which this bed's root cannot give: the battle is
  // left from another page that the pager moves from.
  bottom.ChangePage(static_cast<int>(HUDBottom::BottomUIState::Farm), false);
  h.Step(2);
  Row(5, -1, -1, {kMelee}, {1});
  PageBattle& page = SetStage(5, -1);
  Field().OnResult = nullptr;
  // Plants a held amount by hand. A defeat opens no reward list that could release it, so closing
  // the result has to do so.
  bar.SetDisplayCurrency(1, 3, engine::BigInteger(-7));
  page.OnResult(false);
  PopupBattleResult* result = nullptr;
  ASSERT_TRUE(h.StepUntil(
      [&] {
        return (result = root.UISystem().GetUI<PopupBattleResult>()) && result->gameObject().activeSelf();
      },
      3));
  // Chooses the shop among the shortcuts of a lost battle. Closing the result then takes the pager
  // to the village and opens the shop there.
  result->loseShortCutType = 1;
  result->OnClickClose();
  h.Step();
  EXPECT_EQ(bar.displayCash, 0);
  PopupShop* shop = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (shop = root.UISystem().GetUI<PopupShop>()) != nullptr; }, 3));
  h.StepSeconds(1.5);
  EXPECT_TRUE(shop->gameObject().activeInHierarchy());
  EXPECT_EQ(bottom.UIState(), static_cast<int>(HUDBottom::BottomUIState::InGame));
  // The icons give way to the shop and are tied to its closing; if that link broke, the village
  // would be left without its side buttons.
  EXPECT_FALSE(bottom.sideBtnParent->activeSelf());
  EXPECT_EQ(RewardList(), nullptr);
  shop->Hide();
  h.StepSeconds(1);
  EXPECT_TRUE(bottom.sideBtnParent->activeSelf());
}

TEST_F(PageBattleNextPageTest, AWonFireStageSetsTheBonfireMergingAndOpensTheDimAtTheVillage) {
  Village();
  HUDBottom& bottom = Pager();
  auto& fire = engine::GameObject::Create("Fire")->AddComponent<InGameFire>();
  // The page reaches the bonfire through the current stage, so it is put there before the battle
  // begins.
  root.InGameSystem().GetInGame<InGameTycoon>()->curInGameStage->ingameFire = &fire;
  auto row = Row(4, -1, -1, {kMelee}, {1});
  row->clear_reward_type({3});
  row->clear_reward_idx({1});
  row->clear_reward_value({1});
  PageBattle& page = SetStage(4, -1);
  Field().OnResult = nullptr;
  page.OnResult(true);
  PopupBattleResultFire* result = nullptr;
  ASSERT_TRUE(h.StepUntil(
      [&] {
        return (result = root.UISystem().GetUI<PopupBattleResultFire>()) && result->gameObject().activeSelf();
      },
      3));
  // Asked for before the dim is open. The callback leaves a lasting note that it came up, whatever
  // state the dim is in when the note is read.
  bool dimOpened = false;
  root.UISystem().GetUI<PopupFireDim>([&](Kestovar::UIBase&) { dimOpened = true; });
  result->OnClickClose();
  h.Step();
  // The flag is already set one step after the popup closes, before the two seconds in which the
  // pager reaches the village and the dim opens.
  EXPECT_TRUE(fire.IsPlayMergeAnimation);
  h.StepSeconds(2);
  EXPECT_EQ(bottom.UIState(), static_cast<int>(HUDBottom::BottomUIState::InGame));
  EXPECT_TRUE(dimOpened);
  EXPECT_EQ(RewardList(), nullptr);
  EXPECT_TRUE(battleTutorial->started.empty());
}

}  // namespace

namespace {

// Adds what the arrow of a hero button depends on, the number of cleared stages, and a way to
// count the arrows. Most of its buttons are built on their own, without a page or a battle around
// them.
class HeroButtonTest : public PageBattleTest {
 protected:
  // Records n cleared stages under the numbers 101 to 100 + n, away from the stages the tests
  // fight on. The count decides who is a new player: at 17 the button still loads its arrow, at 18
  // it only remembers the anchor.
  void Cleared(int n) {
    for (int i = 1; i <= n; ++i)
      stage().stageState.Add(Kestovar::StageKey{100 + i, -1},
                             std::make_shared<StageClearData>(100 + i, -1, true, 0));
  }
  // Inactive children are counted as well, so a second arrow that was loaded but hidden would be
  // found.
  int ArrowsUnder(engine::GameObject& object) {
    return static_cast<int>(object.GetComponentsInChildren<InGameFocusArrow>(true).size());
  }
};

TEST_F(HeroButtonTest, ANewPlayersButtonLoadsItsArrowOnceAndALaterOneOnlyRemembersTheAnchor) {
  struct Case {
    int cleared;
    int arrows;
    bool anchor;
  };
  Village();
  OwnHero(kHero, 100);
  for (const Case& c : {Case{17, 1, false}, Case{18, 0, true}}) {
    SCOPED_TRACE(c.cleared);
    stage().stageState.Clear();
    Cleared(c.cleared);
    auto& item = ItemBattleCharacterInGame::Build(*engine::GameObject::Create("Row"), "Hero");
    item.Init(
        kHero, kHero, false, true, [](int) {}, false);
    // Asked again before the first load has arrived: still one arrow.
    if (c.arrows == 1) item.ShowQuestArrow();
    h.Step(3);
    EXPECT_EQ(ArrowsUnder(item.gameObject()), c.arrows);
    EXPECT_EQ(item.showAnchor, c.anchor);
    EXPECT_EQ(item.showArrow, c.arrows == 1);
    // Shows whichever kind the button has: the loaded arrow of a new player, or arrowObj for a
    // button that only remembered its anchor. For the new player arrowObj has to stay off.
    item.ShowArrowNow();
    EXPECT_EQ(item.arrowObj->activeSelf(), c.anchor);
    if (c.arrows == 0) {
      EXPECT_EQ(item.focusArrow.get(), nullptr);
      continue;
    }
    ASSERT_NE(item.focusArrow.get(), nullptr);
    EXPECT_TRUE(item.focusArrow->activeSelf());
    // The next battle's buttons keep the arrow they have.
    item.Init(
        kHero, kHero, false, true, [](int) {}, false);
    EXPECT_FALSE(item.focusArrow->activeSelf());
    h.Step(2);
    EXPECT_EQ(ArrowsUnder(item.gameObject()), 1);
  }
}

TEST_F(HeroButtonTest, AHeroUnderOneVillageHitPointIsCoveredAlsoWhenItsPartyHitPointsFillTheBar) {
  struct Case {
    bool subjugation;
    float bar;
  };
  Village();
  // Half a point of 100 fills 0.005 of the bar. In a subjugation the bar takes the party's 60 of
  // 100 and reads 0.6, but the cover still goes by this village value, which is under one point.
  OwnHero(kHero, 100)->CurHp = 0.5f;
  SubjugationData& party = *mode().Subjugation();
  for (const Case& c : {Case{false, 0.005f}, Case{true, 0.6f}}) {
    SCOPED_TRACE(c.subjugation);
    party.HeroSlot.Clear();
    party.HeroHp.clear();
    if (c.subjugation) {
      party.HeroSlot.Add(kHero);
      party.HeroHp = {60};
    }
    auto& item = ItemBattleCharacterInGame::Build(*engine::GameObject::Create("Row"), "Hero");
    item.Init(
        kHero, kHero, false, true, [](int) {}, c.subjugation);
    EXPECT_TRUE(item.lockObj->activeSelf());
    EXPECT_FLOAT_EQ(item.hpSlider->value(), c.bar);
  }
}

TEST_F(HeroButtonTest, AnOpenSkillPanelClosesAtTheNextTouchAndStaysShutForAFifthOfASecond) {
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  OwnHero(kHero, 100);
  Slot({kHero, -1, -1, -1, -1});
  PageBattle& page = SetStage(1, -1);
  ItemBattleCharacterInGame& item = *page.heroItems[0];
  item.ShowSkillInfo(true);
  EXPECT_TRUE(item.SkillInfo->activeSelf());
  // Touches anywhere on the screen arrive through this camera event, which an open panel listens
  // to.
  camera->onStartEveryTouch.Invoke();
  EXPECT_FALSE(item.SkillInfo->activeSelf());
  // The touch that closed it cannot open it again at once.
  item.ShowSkillInfo(true);
  EXPECT_FALSE(item.SkillInfo->activeSelf());
  // Past the 0.2 seconds in which the panel refuses to open again.
  h.StepSeconds(0.3);
  item.ShowSkillInfo(true);
  EXPECT_TRUE(item.SkillInfo->activeSelf());
  // A hidden button listens no more.
  item.gameObject().SetActive(false);
  camera->onStartEveryTouch.Invoke();
  EXPECT_TRUE(item.SkillInfo->activeSelf());
}

}  // namespace

namespace {

// Offers no flying bonus of its own and only counts how often the page asks for one after a stage.
class CountingFlyAds : public FlyADSystem {
 public:
  void CreateStageFlyAds() override { ++stageOffers; }
  int stageOffers = 0;
};

TEST_F(PageBattleTest, TheBossBackgroundFollowsAnyBossRowWhileOnlyARealBossPlaysItsMusic) {
  struct Case {
    int boss;
    bool night;
    const char* bgm;
  };
  Village();
  ASSERT_FALSE(Field().chapterBgObjArr.empty());
  for (const Case& c :
       {Case{-1, false, "bgm_vorel_stage"}, Case{0, true, "bgm_vorel_stage"}, Case{1, true, "bgm_boss"}}) {
    SCOPED_TRACE(c.boss);
    // The boss values -1, 0 and 1 give the stages 9, 10 and 11, so each case has a row of its own.
    // A boss value of 0 already turns the background to night but keeps the ordinary music; 1
    // changes both.
    Row(10 + c.boss, -1, c.boss, {kMelee}, {1});
    music->music.clear();
    SetStage(10 + c.boss, -1);
    InGameBattleBg& bg = *Field().chapterBgObjArr[0];
    EXPECT_EQ(bg.night->activeSelf(), c.night);
    EXPECT_EQ(bg.day->activeSelf(), !c.night);
    EXPECT_EQ(music->music, std::vector<std::string>{c.bgm});
    Field().EndBattle(true);
  }
}

TEST_F(PageBattleTest, TheAutoRespawnToggleShowsOnlyWhereItCanWorkAndASavedChoiceSkipsItsTutorial) {
  struct Case {
    const char* name;
    bool gate, hero, subjugation, tutorialCleared;
    int saved;
    bool shown, tutorialPending, clearedAfter;
  };
  // The toggle needs an open gate, a hero in the party and an ordinary stage. Where these hold, an
  // uncleared tutorial keeps it hidden and is marked as pending on both the page and the field. A
  // choice saved earlier as 1 settles that: the tutorial counts as cleared and the toggle shows.
  const Case cases[] = {
      {"open", true, true, false, true, 0, true, false, true},
      {"gate closed", false, true, false, true, 0, false, false, true},
      {"no hero", true, false, false, true, 0, false, false, true},
      {"subjugation", true, true, true, true, 0, false, false, true},
      {"tutorial waits", true, true, false, false, 0, false, true, false},
      {"chosen before", true, true, false, false, 1, true, false, true},
  };
  auto gate = std::make_shared<Kestovar::ContentsOpenData>();
  gate->idx(1006);
  gate->stage(1);
  gate->value(0);
  AddRow<Kestovar::ContentsOpen>(gate, "1006");
  auto sRow = std::make_shared<Kestovar::SubjugationStageData>();
  sRow->boss(-1);
  sRow->monster_idx({kMelee});
  sRow->appear_value({1});
  AddRow<Kestovar::SubjugationStage>(sRow, "1");
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  OwnHero(kHero, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier passes have entered stage 1, which is what the gate row asks for. Without this
    // clearing the gate would already be open in the case that needs it closed.
    stage().stageState.Clear();
    if (c.gate) stage().StageEnter(1, 1, -1);
    Slot({c.hero ? kHero : -1, -1, -1, -1, -1});
    user().Tutorial.clear();
    if (c.tutorialCleared) ClearTutorial("5");
    engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoRespawn, c.saved);
    PageBattle& page = Open();
    page.Set(c.subjugation ? 2 : 1, c.subjugation ? 1 : -1, c.subjugation);
    EXPECT_EQ(page.autoRespawnToggle->gameObject().activeSelf(), c.shown);
    EXPECT_EQ(page.isPlayAutoRespawnTutorial, c.tutorialPending);
    EXPECT_EQ(Field().IsPlayAutoRespawnTutorial, c.tutorialPending);
    EXPECT_EQ(Kestovar::PlayerRules::IsClearTuto("5"), c.clearedAfter);
    Field().EndBattle(true);
  }
}

TEST_F(PageBattleTest, LeavingAfterTheResultOffersTheFlyingBonusAndRunningAwayDoesNot) {
  auto fly = std::make_unique<CountingFlyAds>();
  // The root takes ownership of the counter, so a plain pointer is kept beforehand to read it.
  CountingFlyAds* offers = fly.get();
  root.Replace<FlyADSystem>(std::move(fly));
  ExitOpen();
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  Army(kMeleeUnit, 2);
  PageBattle& page = SetStage(1, -1);
  // Running away through the question gives no result and must make no offer. The second battle is
  // left after its result and makes one, so the count goes from 0 to 1.
  page.Hide();
  ASSERT_TRUE(h.StepUntil([&] { return Confirmation() != nullptr; }, 2));
  Confirmation()->OnClickYes();
  h.StepSeconds(1);
  ASSERT_FALSE(page.gameObject().activeInHierarchy());
  EXPECT_EQ(offers->stageOffers, 0);
  PageBattle& again = SetStage(1, -1);
  Field().OnResult = nullptr;
  again.OnResult(false);
  h.StepSeconds(1.6);
  again.Hide();
  EXPECT_EQ(offers->stageOffers, 1);
}

// Sets up a run in progress: one hero with 60 hit points, two units, stages 1 and 2 cleared and
// stage 3 still to fight. Opening the reward list is replaced by a recorder. The hooks and the
// reward screens are shared beyond one test, so the destructor puts them back.
class SubjugationLeaveTest : public PageBattleTest {
 protected:
  SubjugationLeaveTest() {
    for (int key : {1, 2, 3}) {
      auto row = std::make_shared<Kestovar::SubjugationStageData>();
      row->order(key);
      row->boss(-1);
      row->monster_idx({kMelee});
      row->appear_value({1});
      row->clear_reward_type({1});
      row->clear_reward_idx({4});
      // Each stage pays ten times its key in the same currency, so the cleared stages 1 and 2 add
      // up to 10 + 20 = 30 in one entry.
      row->clear_reward_value({10 * key});
      AddRow<Kestovar::SubjugationStage>(row, std::to_string(key));
    }
    ExitOpen();
    Village();
    OwnHero(kHero, 100);
    // The record as the save's reader leaves it, its run flag heard.
    party().Create();
    // The village's subjugation ground, with room, as far as the army record asks.
    auto& hooks = Kestovar::PlayerContext::hooks();
    hooks.subjugationGroundExists = [] { return true; };
    hooks.subjugationGroundHasRoom = [] { return true; };
    Kestovar::RewardScreens::Current().OpenRewardInfo =
        [this](const std::vector<int>& t, const std::vector<int>& i, const std::vector<engine::BigInteger>& v,
               bool) {
          shown.push_back({t, i, v});
        };
    party().HeroSlot.Clear();
    party().HeroSlot.Add(kHero);
    party().HeroHp = {60};
    party().IsStart.Value(true);
    party().ClearedStageList = {1, 2};
    party().AddUnit(kMeleeUnit, 1, false);
    party().AddUnit(kMeleeUnit, 1, false);
  }
  ~SubjugationLeaveTest() override {
    Kestovar::RewardScreens::Reset();
    Kestovar::PlayerContext::hooks() = savedHooks;
  }
  // Member initialisers run before the constructor's body, so this copy is taken before the body
  // changes the hooks.
  const Kestovar::PlayerContext::Hooks savedHooks = Kestovar::PlayerContext::hooks();
  SubjugationData& party() { return *mode().Subjugation(); }
  // One opening of the reward list, its three lists running in parallel. Within this fixture the
  // name hides the base's function of the same name.
  struct Shown {
    std::vector<int> types, idxs;
    std::vector<engine::BigInteger> values;
  };
  std::vector<Shown> shown;
  PageBattle& Start() {
    PageBattle& page = Open();
    page.Set(5, 3, true);
    h.StepSeconds(0.6);
    return page;
  }
};

TEST_F(SubjugationLeaveTest, RunningAwayEndsTheRunGivesTheHeroesTheirHitPointsBackAndSumsTheRewards) {
  PageBattle& page = Start();
  ASSERT_TRUE(StepUntilStarted(Field()));
  page.Hide();
  ASSERT_TRUE(h.StepUntil([&] { return Confirmation() != nullptr; }, 2));
  Confirmation()->OnClickYes();
  // Checked without a step after the yes: the army, the run flag and the list of cleared stages
  // are all reset within the click itself.
  EXPECT_EQ(party().UnitList.Count(), 0);
  EXPECT_FALSE(party().IsStart.Value());
  EXPECT_TRUE(party().ClearedStageList.empty());
  // The hit points the hero brought into the battle go back to its record.
  EXPECT_FLOAT_EQ(stage().GetHero(kHero)->CurHp, 60);
  // The run's two cleared stages, summed.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].types, std::vector<int>{1});
  EXPECT_EQ(shown[0].idxs, std::vector<int>{4});
  EXPECT_EQ(shown[0].values, std::vector<engine::BigInteger>{engine::BigInteger(30)});
}

TEST_F(SubjugationLeaveTest, LeavingAfterTheResultEndsTheRunOnlyWhenNoUnitSurvived) {
  struct Case {
    bool survivors;
  };
  for (const Case& c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.survivors);
    // Leaving can end the run and change the army, so each pass puts the flag and the units back
    // before it starts.
    party().IsStart.Value(true);
    party().UnitList.Clear();
    if (c.survivors) party().AddUnit(kMeleeUnit, 1, false);
    PageBattle& page = Start();
    // The result comes while the banner still holds the fight: the army stands as it was.
    Field().OnResult = nullptr;
    page.OnResult(c.survivors);
    h.StepSeconds(1.6);
    page.Hide();
    // Surviving units keep the run open for the next stage; with none left, leaving ends it. The
    // check comes before any further step, so this too has to happen within Hide.
    EXPECT_EQ(party().IsStart.Value(), c.survivors);
    EXPECT_EQ(party().UnitList.Count() > 0, c.survivors);
    h.StepSeconds(1);
  }
}

}  // namespace

namespace {

TEST_F(PageBattleTest, TheSpeedOfferOpensOnlyInAStartedBattleAndABoughtOfferLeavesTheBattleFaster) {
  auto gate = std::make_shared<Kestovar::ContentsOpenData>();
  gate->idx(1002);
  gate->stage(1);
  gate->value(0);
  AddRow<Kestovar::ContentsOpen>(gate, "1002");
  // Opens gate 1002 by entering its stage, so that the first click below is refused for the
  // missing battle start and not for the gate.
  stage().StageEnter(1, 1, -1);
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  Army(kMeleeUnit, 3);
  PageBattle& page = SetStage(1, -1);
  auto offerShown = [&] {
    auto* offer = root.UISystem().GetUI<PopupPackageAdFree>();
    return offer && offer->gameObject().activeInHierarchy();
  };
  page.OnClickBuySpeed();
  h.Step(3);
  EXPECT_FALSE(offerShown()) << "before the start";
  ASSERT_TRUE(StepUntilStarted(Field()));
  // The fight may end while the offer is up; its result would set the speed back.
  Field().OnResult = nullptr;
  page.OnClickBuySpeed();
  ASSERT_TRUE(h.StepUntil(offerShown, 2));
  EXPECT_TRUE(h.StepUntil([] { return engine::Time::timeScale() == 0.0f; }, 1));
  EXPECT_FALSE(page.speedToggle->gameObject().activeSelf());
  // Bought while the offer is up.
  root.Find<ShopSystem>()->IsAdsFree.Value(true);
  root.UISystem().GetUI<PopupPackageAdFree>()->Hide();
  h.StepSeconds(1);
  EXPECT_FALSE(offerShown());
  // The offer had stopped the game and hidden the toggle. Closing it after the purchase must not
  // simply bring back the earlier 1.0: the toggle returns switched on and the battle goes on at
  // 1.5.
  EXPECT_TRUE(page.speedToggle->gameObject().activeSelf());
  EXPECT_TRUE(page.speedToggle->isOn());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
  // Ads-free now: the button asks nothing more.
  page.OnClickBuySpeed();
  h.Step(3);
  EXPECT_FALSE(offerShown());
}

TEST_F(PageBattleTest, TheOfferStandsTheGameStillOverABattleButNotOverTheVillageAfterOne) {
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  PageBattle& page = SetStage(1, -1);
  Field().EndBattle(true);
  // Marked as over, the page closes without asking. The same offer that stops a battle must then
  // leave the scale at 1, or the village would stand still behind it.
  page.EndBattle = true;
  page.Hide();
  h.StepSeconds(1);
  ASSERT_FALSE(page.gameObject().activeInHierarchy());
  root.UISystem().OpenUI<PopupPackageAdFree>();
  ASSERT_TRUE(h.StepUntil([&] { return root.UISystem().GetUI<PopupPackageAdFree>() != nullptr; }, 2));
  h.Step(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace

namespace {

TEST_F(PageBattleTest, WithoutAutoRespawnTheStartShowsTheRememberedArrowsAndEnablesTheHeroButtons) {
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  Army(kMeleeUnit, 1);
  OwnHero(kHero, 100);
  Slot({kHero, -1, -1, -1, -1});
  // With auto-respawn off the heroes wait for a tap. Their buttons stay locked until the battle
  // has started, so that nobody can be sent during the banner.
  engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoRespawn, 0);
  PageBattle& page = SetStage(1, -1);
  ItemBattleCharacterInGame& hero = *page.heroItems[0];
  EXPECT_FALSE(hero.selectBtn->interactable());
  ASSERT_TRUE(StepUntilStarted(Field()));
  EXPECT_FALSE(hero.IsEnterBattle);
  EXPECT_TRUE(hero.selectBtn->interactable());
  // A new player's arrow, loaded while the banner ran, shows now.
  ASSERT_NE(hero.focusArrow.get(), nullptr);
  EXPECT_TRUE(hero.focusArrow->activeSelf());
  // The tap sends the hero once and the arrow goes.
  hero.selectBtn->onClick.Invoke();
  EXPECT_TRUE(hero.IsEnterBattle);
  EXPECT_FALSE(hero.focusArrow->activeSelf());
  // Continuing a lost battle enables the buttons again, but not for a hero already in.
  hero.SetBtnEnable(true);
  EXPECT_FALSE(hero.selectBtn->interactable());
}

}  // namespace

namespace {

TEST_F(PageBattleTest, AContinuedBattleWaitsWithItsCloseButtonAndEndsOnTheOrdinaryResult) {
  ExitOpen();
  Village();
  auto row = Row(4, -1, -1, {kMelee}, {1});
  // A fire stage: its continued victory still ends on the ordinary result.
  row->clear_reward_type({3});
  row->clear_reward_idx({1});
  row->clear_reward_value({1});
  OwnHero(kHero, 100);
  Slot({kHero, -1, -1, -1, -1});
  PageBattle& page = SetStage(4, -1);
  Field().OnResult = nullptr;
  page.OnResult(false);
  h.StepSeconds(1.6);
  auto* result = root.UISystem().GetUI<PopupBattleResult>();
  ASSERT_TRUE(result && result->gameObject().activeSelf());
  // Hidden and not closed by its button: OnClickClose would leave the battle, while continuing
  // needs the page to stay.
  result->Hide();
  page.RevivalBattle();
  // Continuing takes back the end of the battle and locks the leave and hero buttons at first; 0.6
  // seconds later the leave button is open again.
  EXPECT_FALSE(page.EndBattle);
  EXPECT_FALSE(page.closeBtn->interactable());
  EXPECT_FALSE(page.heroItems[0]->selectBtn->interactable());
  h.StepSeconds(0.6);
  EXPECT_TRUE(page.closeBtn->interactable());
  ASSERT_TRUE(static_cast<bool>(Field().OnResult));
  // RevivalBattle has put a new handler on the field. It is moved out and called by hand, so the
  // victory is reported once. The member is then set to null explicitly, because a moved-from
  // std::function is left in an unspecified state.
  auto won = std::move(Field().OnResult);
  Field().OnResult = nullptr;
  won(true);
  EXPECT_TRUE(stage().IsClearStage(4, -1));
  h.StepSeconds(1.6);
  EXPECT_TRUE(page.EndBattle);
  auto* fire = root.UISystem().GetUI<PopupBattleResultFire>();
  EXPECT_FALSE(fire && fire->gameObject().activeSelf());
  result = root.UISystem().GetUI<PopupBattleResult>();
  ASSERT_TRUE(result && result->gameObject().activeSelf());
  EXPECT_TRUE(result->playerWin);
}

}  // namespace

namespace {

// The heroes that fought go to recovery with the share of hit points they kept, whichever way the
// page is left.
TEST_F(PageBattleTest, LeavingSendsTheHeroesThatFoughtToRecoveryWithTheShareTheyKept) {
  struct Case {
    bool runAway;
  };
  ExitOpen();
  Village();
  Row(1, -1, -1, {kMelee}, {1});
  for (const Case& c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.runAway);
    // Leaving rewrites the army and the hero's record, so both passes begin with fresh ones; old
    // units would otherwise add to the new three.
    stage().UnitList.Clear();
    Army(kMeleeUnit, 3);
    auto hero = OwnHero(kHero, 200);
    Slot({kHero, -1, -1, -1, -1});
    engine::Preferences::SetInt(PageBattle::saveKeyBattleAutoRespawn, 1);
    PageBattle& page = SetStage(1, -1);
    ASSERT_TRUE(StepUntilStarted(Field()));
    Field().OnResult = nullptr;
    // The hero's unit may appear on the field some steps after the start, so it is waited for
    // before a reference to it is taken.
    ASSERT_TRUE(h.StepUntil([&] { return !Field().HeroUnits.empty() && Field().HeroUnits[0]; }, 2));
    PlayerUnit& unit = *Field().HeroUnits[0];
    // Sets a quarter of the unit's battle maximum. What counts is the share and not the points:
    // the village record holds 200, so the hero goes to recovery with 200 * 0.25 = 50.
    unit.hp(unit.GetMaxHP() * 0.25f);
    if (c.runAway) {
      page.Hide();
      ASSERT_TRUE(h.StepUntil([&] { return Confirmation() != nullptr; }, 2));
      Confirmation()->OnClickYes();
    } else {
      page.OnResult(true);
      h.StepSeconds(1.6);
      page.Hide();
    }
    EXPECT_NEAR(hero->CurHp, 50, 0.5);
    EXPECT_TRUE(hero->IsRecoveryNow.Value());
    h.StepSeconds(1);
    ASSERT_FALSE(page.gameObject().activeInHierarchy());
  }
}

}  // namespace
