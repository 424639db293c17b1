/*
 * Compares the player's money, energy, hero cards, slots and tickets before and after a tutorial
 * step, along with the popup or the flying icons that present the goods. SetUp fills the tables
 * with starting values, three locked heroes and at least five slots; a test adjusts these, calls
 * Run, and moves time through the harness or through Watch, which also records the icons. Player
 * data carries over between the passes of a loop, so amounts are compared with a reading taken
 * earlier in the same pass, and Again has to come before the next Run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle_screens/PopupSkipReward.h"
#include "core/Config.h"
#include "core/effects/GoodEffect.h"
#include "data/player/HeroData.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/tables/BattleStage.h"
#include "data/tables/BattleStageExtention.h"
#include "data/tables/Define.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/input/RaycastResult.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/tutorial/SceneStepBed.h"
#include "tutorial/TutorialEntityClawReward.h"
#include "tutorial/TutorialEntityGiveItem.h"
#include "tutorial/TutorialEntityGiveSkipTicket.h"
#include "tutorial/TutorialEntityHeroSlotCheck.h"
#include "tutorial/TutorialEntityWaitCurrenyFly.h"
#include "tutorial/TutorialEntityWaitFlyingGoods.h"
#include "tutorial/TutorialEntityWaitHeroSlotOpen.h"
#include "ui/popups/PopupItemContentReward.h"

// The steps that hand the new player goods: what they grant, what the reward popup shows, and when
// they end.

namespace tuttest {
namespace {

using Kestovar::PlayerContext;
using Kestovar::PopupItemContentReward;
using Kestovar::TutorialMapBuilder;

// The slot check is expected to choose this hero by itself; no test passes the id to the step.
constexpr int kFirstHero = 10101;
constexpr int kOtherHero = 10202;
// Reaches the step only through the first_special_draw_hero_idx row that SetUp defines.
constexpr int kSpecialHero = 10303;

class TutorialRewardStepsTest : public SceneStepBed {
 protected:
  void SetUp() override {
    SceneStepBed::SetUp();
    while (stage().HeroSlot.Count() < 5) stage().HeroSlot.Add(-1);
    // The shipped starting values.
    DefineRow("default_gold", 500);
    DefineRow("default_energe", 100);
    DefineRow("default_gem", 100);
    DefineRow("first_special_draw_hero_idx", kSpecialHero);
    for (int hero : {kFirstHero, kOtherHero, kSpecialHero}) {
      auto row = std::make_shared<Kestovar::HeroBasicData>();
      row->idx(hero);
      row->grade(1);
      AddRow<Kestovar::HeroBasic>(row, std::to_string(hero));
      Hero(hero, true);
    }
  }
  void TearDown() override {
    // The cache is static and outlives the fixture, so it is emptied here; otherwise a later test
    // could read stages built from this test's rows.
    Kestovar::BattleStageExtention::ResetCache();
    SceneStepBed::TearDown();
  }
  // Sets the design value, adding its row the first time.
  void DefineRow(const std::string& key, int value) {
    // A new key gives a null pointer here, which is how the first call is told apart. Later calls
    // change the same row object the table was given, so a test can alter a value between two runs
    // without adding a duplicate row.
    auto& row = defines[key];
    if (row) {
      row->value(value);
      return;
    }
    row = std::make_shared<Kestovar::DefineData>();
    row->idx(key);
    row->value(value);
    AddRow<Kestovar::Define>(row, key);
  }
  // Main stages 1..chapterOne in chapter group 1, then the second chapter up to stage `last`.
  void Stages(int chapterOne, int last) {
    // Stages(10, 30) puts stages 1 to 10 in group 1 and 11 to 30 in group 2; Stages(0, 5) leaves
    // group 1 without a stage.
    for (int num = 1; num <= last; ++num) {
      auto row = std::make_shared<Kestovar::BattleStageData>();
      row->chapter_group(num <= chapterOne ? 1 : 2);
      row->stage_num(num);
      // A sub number of -1 marks a main stage; Record uses the same convention for its keys.
      row->stage_sub(-1);
      AddRow<Kestovar::BattleStage>(row, std::to_string(num), "-1");
    }
    // Needed after the rows are added, because values cached earlier would not know the new
    // stages.
    Kestovar::BattleStageExtention::ResetCache();
  }
  // Passing false for clear records a stage that was entered but not finished.
  void Record(int num, int sub, bool clear) {
    stage().stageState.Set({num, sub}, std::make_shared<StageClearData>(num, sub, clear, 1));
  }
  // An item the player has no entry for counts as 0, so a difference can be taken even before the
  // first grant.
  int Held(int item) {
    for (const auto& held : PlayerContext::UserData()->CurMode->ItemData())
      if (held && held->ItemID == item) return held->Count;
    return 0;
  }
  // The flying icons, in the order they appeared, with the place each started at.
  struct Flying {
    engine::Ref<GoodEffect> effect;
    // Kept as a copy, so it stays readable after the icon has moved on or been destroyed.
    engine::Vector3 start;
    double at;  // seconds since the watch began
  };
  // Advances in steps of 10 ms and looks for new icons after each one, so a start time is exact to
  // about one step. Inactive effects are found too. Call it again with the same list to go on
  // watching: icons already known are not added twice.
  void Watch(std::vector<Flying>& seen, double seconds) {
    const double step = 0.01;
    for (double t = 0; t < seconds; t += step) {
      h.StepWith(step);
      // Runs on across calls and ignores the time scale, so only differences between two `at`
      // values mean anything.
      watched_ += step;
      for (GoodEffect* effect : engine::FindObjectsOfType<GoodEffect>(true)) {
        const bool known = std::any_of(seen.begin(), seen.end(),
                                       [effect](const Flying& f) { return f.effect.get() == effect; });
        if (!known) seen.push_back({effect, effect->transform().position(), watched_});
      }
    }
  }
  // A main camera over the screen, for the points the chain takes from it.
  engine::Camera& MainCamera() {
    camera_ = engine::GameObject::Create("MainCamera");
    // The tag is what lets the engine find this as the main camera, so tests that check start
    // points create it before the icons fly.
    camera_->tag("MainCamera");
    return camera_->AddComponent<engine::Camera>();
  }

  std::map<std::string, std::shared_ptr<Kestovar::DefineData>> defines;
  double watched_ = 0;
  engine::Ref<engine::GameObject> camera_;
  // Skips the running map and lets the next Run start it again.
  void Again() {
    Skip();
    root.TutorialSystem().InitTuto("2");
  }
  // A record of the hero, locked or owned with one card.
  void Hero(int idx, bool locked) {
    // SceneStepBed has a Hero too; inside this fixture calls land here, where the second argument
    // means locked. The card count starts at 0 for a locked hero and at 1 for an owned one.
    auto hero = std::make_shared<HeroData>(idx, 1, locked ? 0 : 1, 0, 0, locked, HeroData::TierList{},
                                           HeroData::TierList{}, HeroData::TierList{}, std::vector<int>{},
                                           std::vector<bool>{});
    hero->IsLock = locked;
    stage().HeroState[idx] = hero;
  }
  bool Locked(int hero) {
    auto record = stage().GetHero(hero);
    // A hero without a record counts as locked.
    return !record || record->IsLock;
  }
  // The hero must have a record already; unlike Locked, this does not check for one.
  int Cards(int hero) { return stage().GetHero(hero)->CardCountProperty.Value(); }
  void ClearSlots() {
    // Empties each slot but keeps the number of slots; an empty one reads -1.
    for (int i = 0; i < stage().HeroSlot.Count(); ++i) stage().OutSlot(i);
  }
  // The reward popup once it is showing (it stays cached between runs).
  PopupItemContentReward* Reward() {
    // A cached popup from an earlier run is not null, so its active flag and phase are checked as
    // well. A timeout is reported here but does not stop the test, which is why callers assert on
    // the returned pointer.
    EXPECT_TRUE(h.StepUntil(
        [&] {
          auto* popup = ui().GetUI<PopupItemContentReward>();
          return popup && popup->gameObject().activeSelf() &&
                 popup->showPhase() != Kestovar::UIBase::ShowPhase::Hidden;
        },
        2));
    h.Step();
    return ui().GetUI<PopupItemContentReward>();
  }
};

TEST_F(TutorialRewardStepsTest, StartingCurrenciesOpenTheRewardPopupInOrderAndEndWhenItCloses) {
  // Guards the amounts below: they hold only while SetUp's starting values are in force.
  ASSERT_EQ(PlayerContext::Define("default_gold"), 500);
  const auto money = PlayerContext::UserData()->CurMode->Money().Value();
  Run<TutorialEntityWaitCurrenyFly>();
  PopupItemContentReward* popup = Reward();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->rewardType, (std::vector<int>{1, 1, 1}));
  // Currencies 1, 2 and 3 are gold, energy and gems, in the order of their starting values 500,
  // 100 and 100.
  EXPECT_EQ(popup->rewardIdx, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(popup->rewardValue.size(), 3u);
  EXPECT_EQ(popup->rewardValue[0], engine::BigInteger(500));
  EXPECT_EQ(popup->rewardValue[1], engine::BigInteger(100));
  EXPECT_EQ(popup->rewardValue[2], engine::BigInteger(100));
  // The popup grants them, not the step.
  EXPECT_EQ(PlayerContext::UserData()->CurMode->Money().Value(), money + engine::BigInteger(500));
  // A second with the popup open shows that neither its opening nor the grant ends the step.
  h.StepSeconds(1);
  EXPECT_FALSE(Finished());
  Close(*popup);
  h.Step(2);
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialRewardStepsTest,
       AHeroRewardAddsACardOnlyWhenLockedAndOpensTheFirstSlotThreeSecondsAfterClosing) {
  for (bool lockedBefore : {true, false}) {
    SCOPED_TRACE(lockedBefore ? "locked hero" : "owned hero");
    const int hero = kOtherHero;
    Hero(hero, lockedBefore);
    ASSERT_EQ(Locked(hero), lockedBefore);
    const int cardsBefore = stage().GetHero(hero)->CardCountProperty.Value();
    // Starts from no open slot, so that the change to 1 after the close can be seen.
    stage().activeHeroSlot.Value(0);
    Run<TutorialEntityWaitFlyingGoods>([hero](TutorialMapBuilder&, TutorialEntityWaitFlyingGoods& s) {
      s.type = static_cast<int>(Kestovar::Config::RewardType::Hero);
      s.rewardIdx = hero;
    });
    PopupItemContentReward* popup = Reward();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Locked(hero));
    // The first card unlocks and is not counted; an owned hero gets no card at all.
    EXPECT_EQ(Cards(hero), cardsBefore);
    EXPECT_EQ(popup->heroList, (std::vector<int>{hero}));
    popup->Hide();
    ASSERT_TRUE(h.StepUntil([&] { return stage().activeHeroSlot.Value() == 1; }, 3));
    // The two waits bracket the three seconds counted from the slot opening: at 2.8 s the step
    // still runs, at 3.2 s it has ended.
    h.StepSeconds(2.8);
    EXPECT_FALSE(Finished());
    h.StepSeconds(0.4);
    EXPECT_TRUE(Finished());
    Again();
  }
}

TEST_F(TutorialRewardStepsTest, GoodsOfAnotherKindAreOnlyShownAndEndOnClose) {
  const int energy = PlayerContext::UserData()->CurMode->Material().Value();
  Run<TutorialEntityWaitFlyingGoods>([](TutorialMapBuilder&, TutorialEntityWaitFlyingGoods& s) {
    s.type = static_cast<int>(Kestovar::Config::RewardType::Currency);
    s.rewardIdx = static_cast<int>(Kestovar::Config::CurrencyID::Material);
    s.value = 30;
  });
  PopupItemContentReward* popup = Reward();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->rewardIdx, (std::vector<int>{2}));
  // Unlike the starting currencies, which the popup grants, the 30 energy here is only displayed
  // and the balance stays as it was.
  EXPECT_EQ(PlayerContext::UserData()->CurMode->Material().Value(), energy);
  Close(*popup);
  h.Step(2);
  EXPECT_TRUE(Finished());
}

struct SlotCase {
  const char* name;
  bool ownFirstHero;
  int slottedBefore;  // -1: every slot empty
  int slot0After;
};

TEST_F(TutorialRewardStepsTest, HeroSlotCheckSlotsOnlyAnOwnedFirstHeroIntoEmptySlots) {
  const SlotCase cases[] = {
      {"owned, slots empty", true, -1, kFirstHero},
      {"not owned, slots empty", false, -1, -1},
      {"owned, another hero slotted", true, kOtherHero, kOtherHero},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    Hero(kFirstHero, !c.ownFirstHero);
    ClearSlots();
    if (c.slottedBefore != -1) {
      Hero(c.slottedBefore, false);
      // The hero was made owned just before, so that slot 0 is validly taken when the step looks
      // at it.
      stage().EnterSlot(c.slottedBefore, 0);
    }
    // Warnings add up over the passes, so only a rise within this pass counts.
    const int warnings = h.CountLogs(engine::LogType::Warning);
    Run<TutorialEntityHeroSlotCheck>();
    h.Step(2);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(stage().GetSlot(0), c.slot0After);
    if (!c.ownFirstHero) {
      EXPECT_GT(h.CountLogs(engine::LogType::Warning), warnings);
    }
    Again();
  }
}

TEST_F(TutorialRewardStepsTest, HeroSlotCheckGivesTheSpecialDrawHeroOneCardOnlyWhileLocked) {
  const int special = PlayerContext::Define("first_special_draw_hero_idx");
  ASSERT_TRUE(Locked(special));
  Run<TutorialEntityHeroSlotCheck>();
  h.Step(2);
  EXPECT_FALSE(Locked(special));
  // Read after the first run has unlocked the hero; a second run that gave another card would
  // raise this number.
  const int cards = Cards(special);
  Again();
  Run<TutorialEntityHeroSlotCheck>();
  h.Step(2);
  EXPECT_EQ(Cards(special), cards);
}

TEST_F(TutorialRewardStepsTest, GiveItemGrantsAndTheSlotOpenNeverLowersOpenSlots) {
  const auto money = PlayerContext::UserData()->CurMode->Money().Value();
  Run<TutorialEntityGiveItem>([](TutorialMapBuilder&, TutorialEntityGiveItem& s) {
    s.itemType = 1;
    s.itemIdx = 1;
    // Type 1 with index 1 is money, the same pair the starting currencies use for gold.
    s.itemCnt = 70;
  });
  h.Step(2);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(PlayerContext::UserData()->CurMode->Money().Value(), money + engine::BigInteger(70));
  Again();
  // From 0 the step raises the count to 1. From 2 it must leave 2, which a plain write of 1 would
  // break.
  for (int before : {0, 2}) {
    stage().activeHeroSlot.Value(before);
    Run<TutorialEntityWaitHeroSlotOpen>();
    h.Step(2);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(stage().activeHeroSlot.Value(), before == 0 ? 1 : before);
    Again();
  }
}

TEST_F(TutorialRewardStepsTest, TheFlyingChainGrantsEachEntryADelayApart) {
  auto* step =
      Run<TutorialEntityWaitCurrenyFly>([](TutorialMapBuilder& map, TutorialEntityWaitCurrenyFly& s) {
        auto dim = engine::GameObject::CreateUI("Dim", &s.transform());
        s.dimCanvas = &dim->AddComponent<engine::ui::Canvas>();
        s.dimCanvas->sortingOrder(40);
        (void)map;
      });
  ASSERT_NE(step, nullptr);
  ASSERT_NE(Reward(), nullptr);  // the starting grant is in
  // Read only after the popup has granted the starting energy; otherwise those 100 would blur the
  // small amounts below.
  const int energy = PlayerContext::UserData()->CurMode->Material().Value();
  int landed = 0;
  step->PlayMultiGoodsEffect(
      0.5f, {1, 1, 1, 1}, {2, 2, 2, 2},
      {engine::BigInteger(1), engine::BigInteger(2), engine::BigInteger(3), engine::BigInteger(4)},
      [&landed] { ++landed; });
  h.Step();
  // The amounts 1, 2, 3 and 4 are granted at 0, 0.5, 1.0 and 1.5 s, as each icon starts and not as
  // it lands. The totals are therefore 1 at once, 1 + 2 = 3 after 0.55 s and 10 after 1.55 s.
  EXPECT_EQ(PlayerContext::UserData()->CurMode->Material().Value(), energy + 1);
  h.StepSeconds(0.55);
  EXPECT_EQ(PlayerContext::UserData()->CurMode->Material().Value(), energy + 3);
  h.StepSeconds(1.0);
  EXPECT_EQ(PlayerContext::UserData()->CurMode->Material().Value(), energy + 10);
  // The callback runs once for each icon that lands, not once for the whole chain.
  EXPECT_TRUE(h.StepUntil([&] { return landed == 4; }, 6));
}

struct StartingCase {
  const char* name;
  int gold, energy, gems;
  std::vector<int> idxs;  // the currencies the popup holds, in order
};

TEST_F(TutorialRewardStepsTest, AStartingValueOfZeroOrLessLeavesItsCurrencyOut) {
  const StartingCase cases[] = {
      {"energy 0", 100, 0, 5, {1, 3}},
      {"gold below 0", -1, 40, 5, {2, 3}},
      {"all out", 0, -5, 0, {}},
  };
  for (const StartingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Changes the rows from SetUp in place, so this has to come before Run reads them.
    DefineRow("default_gold", c.gold);
    DefineRow("default_energe", c.energy);
    DefineRow("default_gem", c.gems);
    auto mode = PlayerContext::UserData()->CurMode;
    const auto money = mode->Money().Value();
    const auto energy = mode->Material().Value();
    Run<TutorialEntityWaitCurrenyFly>();
    PopupItemContentReward* popup = Reward();
    // Even with all three values left out the popup opens, with empty lists, and closing it is
    // still what ends the step.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->rewardIdx, c.idxs);
    // As many entries of 1 as there are currencies left, since the type list must stay as long as
    // the index list.
    EXPECT_EQ(popup->rewardType, std::vector<int>(c.idxs.size(), 1));
    // Nothing left out is granted, not even a negative amount.
    EXPECT_EQ(mode->Money().Value(), money + engine::BigInteger(std::max(c.gold, 0)));
    EXPECT_EQ(mode->Material().Value(), energy + engine::BigInteger(std::max(c.energy, 0)));
    Close(*popup);
    h.Step(2);
    EXPECT_TRUE(Finished());
    Again();
  }
}

TEST_F(TutorialRewardStepsTest, TheChainStartsItsIconsEvenlyAcrossTheMiddleOneDelayOfGameTimeApart) {
  engine::Camera& camera = MainCamera();
  auto* step = Run<TutorialEntityWaitCurrenyFly>();
  ASSERT_NE(step, nullptr);
  ASSERT_NE(Reward(), nullptr);
  // Double speed tells game time from real time: a delay measured in real seconds would put the
  // icons 0.5 s apart, not 0.25 s.
  h.SetTimeScale(2);
  h.Step();
  std::vector<Flying> seen;
  step->PlayMultiGoodsEffect(
      0.5f, {1, 1, 1, 1}, {2, 2, 2, 2},
      {engine::BigInteger(1), engine::BigInteger(2), engine::BigInteger(3), engine::BigInteger(4)}, {});
  // The fourth icon starts after 3 x 0.25 = 0.75 s, so 0.9 s is enough to see them all.
  Watch(seen, 0.9);
  ASSERT_EQ(seen.size(), 4u);
  const float middle = static_cast<float>(camera.pixelHeight()) / 2;
  // Four icons divide the screen width of 1080 into five equal parts of 216, so they start at 1 to
  // 4 times 216.
  const float xs[] = {216, 432, 648, 864};
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(seen[i].start.x, xs[i], 0.5f);
    EXPECT_NEAR(seen[i].start.y, middle, 0.5f);
    // 0.5 s of game time apart: a quarter of a second at double speed.
    if (i > 0) {
      // The tolerance is three of Watch's 10 ms steps.
      EXPECT_NEAR(seen[i].at - seen[i - 1].at, 0.25, 0.03);
    }
  }
}

struct DimCase {
  const char* name;
  bool ownCanvas;  // a dim of its own inside the map, else the map's canvas
};

TEST_F(TutorialRewardStepsTest, TheChainsIconsDrawAboveTheTutorialsDimWhileTheyFly) {
  for (const DimCase& c : {DimCase{"the map's canvas", false}, DimCase{"a dim canvas in the map", true}}) {
    SCOPED_TRACE(c.name);
    auto* step =
        Run<TutorialEntityWaitCurrenyFly>([&c](TutorialMapBuilder& map, TutorialEntityWaitCurrenyFly& s) {
          auto dim = engine::GameObject::CreateUI("TutorialDim", &map.root().transform());
          // Gives the object something to draw; without an image it would not appear in the draw
          // list that is searched below.
          dim->AddComponent<engine::ui::Image>().color({0, 0, 0, 0.6f});
          if (c.ownCanvas) {
            auto& canvas = dim->AddComponent<engine::ui::Canvas>();
            // Lets the nested canvas sort by its own layer and order, so the icons must rise above
            // 32005 and not merely above the map's canvas.
            canvas.overrideSorting(true);
            canvas.sortingLayerName("Top");
            canvas.sortingOrder(32005);
            s.dimCanvas = &canvas;
          } else {
            s.dimCanvas = &map.canvas();
          }
        });
    ASSERT_NE(step, nullptr);
    // The reward popup stays open: it ends the step, which flies the icons.
    ASSERT_NE(Reward(), nullptr);
    std::vector<Flying> seen;
    step->PlayMultiGoodsEffect(0.2f, {1, 1}, {1, 3}, {engine::BigInteger(5), engine::BigInteger(6)}, {});
    Watch(seen, 0.3);
    ASSERT_EQ(seen.size(), 2u);
    // The draw list is searched by object name, so each icon gets a name of its own. An icon that
    // was already gone would stay unnamed and fail the search below.
    for (size_t i = 0; i < seen.size(); ++i)
      if (seen[i].effect && seen[i].effect->icon)
        seen[i].effect->icon->gameObject().name("FlyingIcon" + std::to_string(i));
    // Over the tutorial they take none of its touches.
    std::vector<engine::RaycastResult> hits;
    engine::ui::UiSystem::Raycast({seen[0].start.x, seen[0].start.y}, hits);
    // Something has to be hit at the icon's start point, or the loop over the hits would pass
    // without checking anything.
    ASSERT_FALSE(hits.empty());
    for (const engine::RaycastResult& hit : hits)
      EXPECT_EQ(hit.gameObject->GetComponentInParent<GoodEffect>(), nullptr) << hit.gameObject->name();
    // Sampled over the flight: resting at the start, then on the way to the counters.
    for (double rest : {0.3, 0.8, 0.6}) {
      // Together with the 0.3 s already watched, the samples fall 0.6, 1.4 and 2.0 s after the
      // chain began.
      Watch(seen, rest);
      const engine::DrawList& drawn = h.lastDrawList();
      // Gives the place in drawing order, where a later entry lies on top. An object that was not
      // drawn gives -1, which can never exceed the dim's index, so a missing icon fails the
      // comparison too.
      auto index = [&drawn](const std::string& name) {
        for (size_t i = 0; i < drawn.size(); ++i)
          if (drawn[i].objectName == name) return static_cast<int>(i);
        return -1;
      };
      const int dim = index("TutorialDim");
      ASSERT_GE(dim, 0);
      for (const char* icon : {"FlyingIcon0", "FlyingIcon1"}) {
        SCOPED_TRACE(icon);
        EXPECT_GT(index(icon), dim);
      }
    }
    h.StepSeconds(2.5);  // landed and gone
    Again();
  }
}

struct TicketCase {
  const char* name;
  int clearedBeyond;  // cleared main stages past the first chapter
  int shown;          // -1: no popup
};

TEST_F(TutorialRewardStepsTest, SkipTicketsAreHalfTheMainStagesClearedPastTheFirstChapterAndAreGranted) {
  constexpr int kChapterOne = 10;
  Stages(kChapterOne, 30);
  const int ticket = static_cast<int>(Kestovar::Config::ItemID::SkipTicket);
  const TicketCase cases[] = {
      {"seven", 7, 3},
      {"five", 5, 2},
      {"one still opens the popup, showing 0", 1, 0},
      {"none opens nothing", 0, -1},
  };
  for (const TicketCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the clears recorded in an earlier case would still count in the next one.
    stage().stageState.Clear();
    for (int num = 1; num <= kChapterOne; ++num) Record(num, -1, true);
    // Seven clears are stages 11 to 17, and half of 7 rounds down to 3; five give 2 and one gives
    // 0.
    for (int i = 0; i < c.clearedBeyond; ++i) Record(kChapterOne + 1 + i, -1, true);
    // Neither a hidden stage nor a stage only entered counts.
    Record(kChapterOne + 1, 2, true);
    // For seven clears this is stage 18. Counting it, or the hidden stage, would make 8 clears and
    // 4 tickets where 3 are expected.
    Record(kChapterOne + 1 + c.clearedBeyond, -1, false);
    // The popup stays cached between cases, so one left open by the last case would be taken for
    // this one's.
    if (auto* open = ui().GetUI<PopupSkipReward>(); open && open->gameObject().activeSelf()) Close(*open);
    const int before = Held(ticket);
    Run<TutorialEntityGiveSkipTicket>();
    h.Step(2);
    EXPECT_TRUE(Finished());
    auto* popup = ui().GetUI<PopupSkipReward>();
    const bool shown = popup && popup->gameObject().activeSelf();
    EXPECT_EQ(shown, c.shown >= 0);
    if (shown) {
      EXPECT_EQ(popup->countText->text(), std::to_string(c.shown));
    }
    // The -1 that stands for no popup becomes 0 tickets here.
    EXPECT_EQ(Held(ticket), before + std::max(c.shown, 0));
    Again();
  }
}

TEST_F(TutorialRewardStepsTest, SkipTicketsWithoutAFirstChapterInTheTableGrantNothing) {
  // Stage 1 belongs to the second chapter: no first chapter to count past.
  Stages(0, 5);
  for (int num = 1; num <= 5; ++num) Record(num, -1, true);
  const int ticket = static_cast<int>(Kestovar::Config::ItemID::SkipTicket);
  const int before = Held(ticket);
  const int errors = h.CountLogs(engine::LogType::Error);
  Run<TutorialEntityGiveSkipTicket>();
  h.Step(2);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(Held(ticket), before);
  EXPECT_EQ(ui().GetUI<PopupSkipReward>(), nullptr);
  // The missing chapter must be reported as an error, yet the step still ends, so the tutorial is
  // not held up.
  EXPECT_GT(h.CountLogs(engine::LogType::Error), errors);
}

TEST_F(TutorialRewardStepsTest, TheClawsMoneyFliesFromTheCentreUngrantedAndTheStepEndsWhenItLands) {
  engine::Camera& camera = MainCamera();
  const auto money = PlayerContext::UserData()->CurMode->Money().Value();
  Run<TutorialEntityClawReward>(
      [](TutorialMapBuilder&, TutorialEntityClawReward& s) { s.reward = engine::BigInteger(99); });
  std::vector<Flying> seen;
  Watch(seen, 0.2);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].start.x, camera.pixelWidth() / 2.f, 0.5f);
  EXPECT_NEAR(seen[0].start.y, camera.pixelHeight() / 2.f, 0.5f);
  ASSERT_TRUE(seen[0].effect && seen[0].effect->itemCnt);
  // The icon shows 2500 and not the 99 set on the step, so the step's reward value does not reach
  // this label.
  EXPECT_EQ(seen[0].effect->itemCnt->text(), "2500");
  // Up, a rest, down to the counter: 2.3 s.
  Watch(seen, 1.9);
  EXPECT_FALSE(Finished());
  // The flight is bracketed: 0.2 + 1.9 = 2.1 s is before the landing at 2.3 s, and 2.5 s is after
  // it.
  Watch(seen, 0.4);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(PlayerContext::UserData()->CurMode->Money().Value(), money);
}

TEST_F(TutorialRewardStepsTest, DelayFlyingFliesOneUngrantedIconAFrameLaterAndEndsWhenItLands) {
  for (bool hero : {false, true}) {
    SCOPED_TRACE(hero ? "a hero" : "energy");
    MainCamera();
    auto mode = PlayerContext::UserData()->CurMode;
    const int energy = mode->Material().Value();
    // Both passes start with no open slot: the hero's landing must open one, and the energy's must
    // not.
    stage().activeHeroSlot.Value(0);
    Hero(kOtherHero, false);
    const int cards = Cards(kOtherHero);
    auto* step =
        Run<TutorialEntityWaitFlyingGoods>([hero](TutorialMapBuilder&, TutorialEntityWaitFlyingGoods& s) {
          s.type = static_cast<int>(hero ? Kestovar::Config::RewardType::Hero
                                         : Kestovar::Config::RewardType::Currency);
          s.rewardIdx = hero ? kOtherHero : static_cast<int>(Kestovar::Config::CurrencyID::Material);
          s.value = 30;
        });
    ASSERT_NE(step, nullptr);
    PopupItemContentReward* popup = Reward();
    ASSERT_NE(popup, nullptr);
    // The popup's close no longer ends the step: only the flying icon can.
    (void)popup->TakeCloseAction();
    std::vector<Flying> seen;
    // Started by hand on the step, which is still running because its popup is open.
    step->StartCoroutine(step->DelayFlying());
    Watch(seen, 0.2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].start.x, 540, 0.5f);
    EXPECT_NEAR(seen[0].start.y, camera_->GetComponent<engine::Camera>()->pixelHeight() / 2.f, 0.5f);
    ASSERT_TRUE(seen[0].effect && seen[0].effect->itemCnt);
    EXPECT_TRUE(seen[0].effect->itemCnt->gameObject().activeSelf());
    Watch(seen, 1.9);
    EXPECT_FALSE(Finished());
    if (hero) {
      // Landed: the first hero slot opens, and the step ends 3 s later.
      Watch(seen, 0.4);
      EXPECT_EQ(stage().activeHeroSlot.Value(), 1);
      EXPECT_FALSE(Finished());
      // Landing at about 2.3 s plus the 3 s wait gives 5.3 s. The step still runs at 2.5 s and has
      // ended by 5.5 s.
      Watch(seen, 3);
      EXPECT_TRUE(Finished());
      EXPECT_EQ(Cards(kOtherHero), cards);
    } else {
      Watch(seen, 0.4);
      EXPECT_TRUE(Finished());
      EXPECT_EQ(stage().activeHeroSlot.Value(), 0);
      // The icon was for show only: its landing ends the step at once and adds nothing to the
      // balance.
      EXPECT_EQ(mode->Material().Value(), energy);
    }
    h.StepSeconds(1.5);  // the landed icon goes
    Again();
  }
}

}  // namespace
}  // namespace tuttest
