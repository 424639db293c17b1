/*
 * Checks the hero footholds of the village ground against the player's data. A test first writes
 * tables, heroes, era and the open count through the ground fixture, then lays out a stage, which
 * reads them while it sets itself up; later writes must reach the footholds through the values
 * they follow. Looks are read from active objects, animator states and the bar's text, sounds from
 * the played list. Popups, hero models and animator changes arrive only after a few frames, so the
 * tests step the harness before they read them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/EraData.h"
#include "data/player/StageClearData.h"
#include "data/tables/Era.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupHeroChoice.h"
#include "heroes_shop/PopupHeroList.h"
#include "tests/village/GroundFixture.h"
#include "ui/popups/PopupToastmessage.h"
#include "village/InGameHeroSlotAddUI.h"
#include "village/InGameHeroSlotUI.h"

// The hero footholds of the village ground: which are open, the "+" button on the next one, their
// looks and taps, and the bonfire heal.

namespace {

class HeroFootholdTest : public GroundFixture {
 protected:
  // An object that is not there counts as hidden, so a look can be asked for before it is built.
  // Only the object's own flag is read, not that of its parents.
  bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  std::string Plate(InGameHeroSlot& slot) {
    // The sprite's name tells the grade plates apart; a foothold without a sprite answers with an
    // empty name instead of failing.
    auto& sprite = slot.bottomRender->sprite;
    return sprite ? sprite->name : "";
  }
  std::string State(engine::anim::Animator& animator) { return animator.CurrentState(0).name; }
  InGameHeroSlotAddUI& Button(InGameStage& st) { return *Ground(st).addButton; }
  std::string BarText(InGameHeroSlot& slot) { return slot.slotUI->hpText->text(); }
  float BarValue(InGameHeroSlot& slot) { return slot.slotUI->hpSlider->value(); }
  // The toast's line once it has opened; "(none)" without a toast.
  std::string Toast() {
    // The toast needs frames to open, so it is read after two steps. A toast that is up with an
    // empty line answers "", which differs from "(none)".
    h.Step(2);
    auto* toast = root.UISystem().GetUI<Kestovar::PopupToastmessage>();
    return toast && toast->gameObject().activeSelf() ? toast->message->text() : "(none)";
  }
};

// With 2 open footholds, indices 0 and 1 are open and index 2 is shown as the next one. The count
// of open footholds is therefore also the index of the one on offer, except at the two ends: with
// 0 open nothing is offered, and with 5 no foothold is left.
TEST_F(HeroFootholdTest, TheFirstActiveFootholdsShowAndTheNextOneOffersItselfWithThePlusButton) {
  EraFootholds();
  struct Case {
    int active;
    std::vector<bool> shown;
    int addMode;  // -1: none
  } cases[] = {{2, {true, true, true, false, false}, 2},
               {0, {false, false, false, false, false}, -1},
               {5, {true, true, true, true, true}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    // The count goes in before the layout, so this checks the set-up path; the change while the
    // stage stands is checked by the next test.
    stage().activeHeroSlot.Value(c.active);
    InGameStage& st = LaidOutStage();
    ASSERT_TRUE(Ground(st).addButton);
    for (int i = 0; i < 5; ++i) {
      InGameHeroSlot& slot = Slot(st, i);
      EXPECT_EQ(slot.gameObject().activeSelf(), c.shown[i]) << i;
      // An addMode of -1 matches no index, so these comparisons then expect add mode off
      // everywhere.
      EXPECT_EQ(slot.AddMode(), i == c.addMode) << i;
      if (c.shown[i]) {
        // A visible foothold shows one of two looks: the next one has nextSlotObj, an open one has
        // openSlotObj, and they are not up together.
        EXPECT_EQ(Shown(slot.nextSlotObj), i == c.addMode) << i;
        EXPECT_EQ(Shown(slot.openSlotObj), i != c.addMode) << i;
      }
    }
    EXPECT_EQ(Button(st).gameObject().activeSelf(), c.addMode >= 0);
    if (c.addMode >= 0) {
      EXPECT_EQ(Button(st).transform().position(), Slot(st, c.addMode).GetUITrans());
      // The link runs both ways: the button stands at the foothold and the foothold holds the
      // button, which a tap needs to get from one to the other.
      EXPECT_EQ(Slot(st, c.addMode).addSlotUI.get(), &Button(st));
    }
    Done(st);
  }
}

TEST_F(HeroFootholdTest, OpeningAFootholdPlaysItsOpeningAndMovesTheButtonToTheNext) {
  EraFootholds();
  stage().activeHeroSlot.Value(1);
  InGameStage& st = LaidOutStage();
  EXPECT_FALSE(Shown(Slot(st, 1).openParticle));
  // The count goes from 1 to 2 here while the stage stands. Index 1 leaves add mode and plays its
  // opening, and index 2 takes over both add mode and the button.
  stage().AddHeroSlot();
  EXPECT_TRUE(Shown(Slot(st, 1).openParticle));
  EXPECT_FALSE(Slot(st, 1).AddMode());
  EXPECT_TRUE(Slot(st, 2).AddMode());
  EXPECT_EQ(Button(st).transform().position(), Slot(st, 2).GetUITrans());
  // The first slot's opening for the tutorial.
  EXPECT_FALSE(Shown(Slot(st, 0).openParticle));
  // Index 0 was open before the layout, so nothing has played its opening yet; the tutorial asks
  // for it by this separate call, without a change of the count.
  Ground(st).TutorialSlotOpen();
  EXPECT_TRUE(Shown(Slot(st, 0).openParticle));
}

TEST_F(HeroFootholdTest, ThePlusButtonLooksUsableFromTheNextRowsEraWhateverItsKindAndFollowsTheEra) {
  // The rows are of kind 2, which a tap checks against cleared stages, with the value 3. The
  // button's look compares that 3 with the era all the same: era 2 gives "Disabled", era 3
  // "Normal".
  for (int k = 1; k <= 5; ++k) Foothold(k, 2, 3);
  stage().activeHeroSlot.Value(2);
  SetEra(2, 0);
  InGameStage& st = LaidOutStage();
  engine::anim::Animator& look = *Button(st).anim;
  h.Step(1);
  EXPECT_EQ(State(look), "Disabled");
  // The eras go up, back down and up again, so a look that could only switch on would fail at the
  // second round.
  for (int era : {3, 2, 5}) {
    SCOPED_TRACE(era);
    stage().EraState->CurrentEraProperty.Value(era);
    // The new state can be read from the animator only after a step.
    h.Step(1);
    EXPECT_EQ(State(look), era >= 3 ? "Normal" : "Disabled");
  }
}

TEST_F(HeroFootholdTest, WithoutTheNextRowTheButtonKeepsItsLook) {
  // With one foothold open the button goes by row 2, which asks for era 9, so it starts out
  // "Disabled". With two open it would need a row 3, which does not exist, and era 5 must not turn
  // the look to "Normal".
  Foothold(1, 3, 1);
  Foothold(2, 3, 9);
  stage().activeHeroSlot.Value(1);
  InGameStage& st = LaidOutStage();
  h.Step(1);
  EXPECT_EQ(State(*Button(st).anim), "Disabled");
  stage().activeHeroSlot.Value(2);
  stage().EraState->CurrentEraProperty.Value(5);
  h.Step(1);
  EXPECT_EQ(State(*Button(st).anim), "Disabled");
}

TEST_F(HeroFootholdTest, AtSetUpTheFirstFootholdOpensOnceTheGachaTutorialIsCleared) {
  EraFootholds();
  // Nothing is cleared yet, so this set-up leaves the count at 0. It is the counterpart that shows
  // the clear below makes the difference.
  InGameStage& closed = LaidOutStage();
  EXPECT_EQ(stage().activeHeroSlot.Value(), 0);
  Done(closed);
  // The tutorial has to be cleared before the layout, because the first foothold is opened during
  // set-up. The count then goes from 0 to 1 and index 1 becomes the next one.
  ClearTutorial("3");
  InGameStage& st = LaidOutStage();
  EXPECT_EQ(stage().activeHeroSlot.Value(), 1);
  EXPECT_TRUE(Slot(st, 0).gameObject().activeSelf());
  EXPECT_TRUE(Slot(st, 1).AddMode());
}

TEST_F(HeroFootholdTest, RefreshHeroSlotShowsTheSlottedHeroesOfTheOpenFootholdsOnly) {
  EraFootholds();
  Hero(10102, 2);
  Hero(10201, 1);
  stage().activeHeroSlot.Value(2);
  stage().HeroSlot.Set(1, 10102);
  // Index 3 holds a hero in the data although only indices 0 and 1 are open, so the refresh has
  // something it must leave out.
  stage().HeroSlot.Set(3, 10201);
  InGameStage& st = LaidOutStage();
  // Both footholds are emptied by hand, so a hero seen afterwards was put there by the refresh and
  // not left over from the set-up.
  for (int i : {1, 3}) Slot(st, i).SetHero(-1);
  Ground(st).RefreshHeroSlot();
  EXPECT_EQ(Slot(st, 0).heroIdx, -1);
  EXPECT_EQ(Slot(st, 1).heroIdx, 10102);
  EXPECT_EQ(Slot(st, 3).heroIdx, -1);
}

// Type 2 rows ask for a cleared stage and type 3 rows for an era. Stage 12 is cleared, so value 12
// opens even in era 1, while value 13 stays shut even in era 5. An era ahead is named from its
// row, so value 4 gives "Reach the Iron Age"; value 9 has no era row and gives the newest era
// line. Type 1 does not open by a tap and brings up a toast with an empty line.
TEST_F(HeroFootholdTest, ATapInAddModeOpensTheFootholdWhenItsConditionHoldsAndElseExplains) {
  Text("str_hero_foothold_open_notice", "Clear stage {0}");
  Text("str_era_start_toast", "Reach the {0}");
  Text("str_last_era_upgrade_toast", "Newest era");
  Text("str_era_name_4", "Iron Age");
  // The era row holds a text key, not the name itself. The toast has to look the key up and put
  // the result in place of {0}.
  tables->GetTable<Kestovar::Era>()->GetData(4)->name("str_era_name_4");
  ClearedStage(12);
  struct Case {
    const char* name;
    int type, value, era;
    bool opens;
    std::string toast;
  } cases[] = {
      {"stage cleared", 2, 12, 1, true, "(none)"},
      {"stage not cleared", 2, 13, 5, false, "Clear stage 13"},
      {"era reached", 3, 3, 3, true, "(none)"},
      {"era ahead", 3, 4, 2, false, "Reach the Iron Age"},
      {"era without a row", 3, 9, 2, false, "Newest era"},
      {"never by a tap", 1, 0, 5, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The foothold table is taken out before each case, so that row 2 of the case before cannot
    // answer for this one.
    tables->tableList.erase(
        std::remove_if(
            tables->tableList.begin(), tables->tableList.end(),
            [](const auto& t) { return std::dynamic_pointer_cast<Kestovar::HeroFoothold>(t) != nullptr; }),
        tables->tableList.end());
    Foothold(1, 3, 1);
    Foothold(2, c.type, c.value);
    // One foothold is open, so row 2 decides over the tapped foothold at index 1; row 1 belongs to
    // the one already open.
    stage().activeHeroSlot.Value(1);
    SetEra(c.era, 0);
    InGameStage& st = LaidOutStage();
    // A toast left up by an earlier case would be read as this tap's answer, so it is hidden
    // before the tap.
    if (auto* toast = root.UISystem().GetUI<Kestovar::PopupToastmessage>())
      toast->gameObject().SetActive(false);
    // Sounds from the layout are dropped, so that the first entry afterwards belongs to the tap.
    sound->played.clear();
    ASSERT_TRUE(Slot(st, 1).AddMode());
    // The button's tap reaches the foothold.
    Button(st).OnClickEvent();
    ASSERT_FALSE(sound->played.empty());
    // The button sound comes first whether or not the foothold opens; the opening sound follows
    // only on success.
    EXPECT_EQ(sound->played.front(), "ui_vorel_basic_btn");
    EXPECT_EQ(stage().activeHeroSlot.Value(), c.opens ? 2 : 1);
    EXPECT_EQ(Played("effect_vorel_open"), c.opens ? 1 : 0);
    EXPECT_EQ(Toast(), c.toast);
    Done(st);
  }
}

TEST_F(HeroFootholdTest, ATapInAddModeWithoutAnOpenFootholdOnlyPlaysTheButtonSound) {
  EraFootholds();
  InGameStage& st = LaidOutStage();
  ASSERT_EQ(stage().activeHeroSlot.Value(), 0);
  // With no open foothold the set-up offers none, so add mode is forced on by hand, and without a
  // button. The tap must cope with that state and neither open the foothold nor explain.
  Slot(st, 0).SetAddMode(true, nullptr);
  sound->played.clear();
  Slot(st, 0).OnClickSlot();
  // The whole list is compared, so an opening sound after the button sound would fail too.
  EXPECT_EQ(sound->played, std::vector<std::string>{"ui_vorel_basic_btn"});
  EXPECT_EQ(stage().activeHeroSlot.Value(), 0);
  EXPECT_EQ(Toast(), "(none)");
}

// One foothold goes through both taps: index 2 starts empty and leads to the picker, then holds
// the picked hero and leads to the detail, whose release empties it again.
TEST_F(HeroFootholdTest, ATapOnAnEmptyFootholdOpensThePickerAndOnAnOccupiedOneTheHerosDetail) {
  EraFootholds();
  Hero(10102, 2);
  stage().activeHeroSlot.Value(3);
  stage().HeroSlot.Set(1, 10102);
  InGameStage& st = LaidOutStage();
  Slot(st, 2).OnClickSlot();
  h.Step(2);
  auto* picker = root.UISystem().GetUI<PopupHeroList>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->selectedSlot, 2);
  EXPECT_FALSE(picker->subjugation);
  // The picker lists the owned hero and puts it into the slot.
  ASSERT_NE(picker->GetUnitItem(10102), nullptr);
  // The hero is listed although it already stands on index 1; being placed does not take it out of
  // the picker.
  ASSERT_EQ(picker->dataList, std::vector<int>{10102});
  picker->OnClickHero(0);
  // Picking moves the hero: index 2 gets it and index 1 falls back to -1, so one hero does not
  // stand on two footholds.
  EXPECT_EQ(stage().HeroSlot[2], 10102);
  EXPECT_EQ(stage().HeroSlot[1], -1);

  Slot(st, 2).OnClickSlot();
  h.Step(2);
  auto* detail = root.UISystem().GetUI<PopupHeroChoice>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->selectedSlot, 2);
  EXPECT_EQ(detail->heroIdx, 10102);
  detail->OnClickRelease();
  EXPECT_EQ(stage().HeroSlot[2], -1);

  // A subjugation foothold's picker fills the subjugation army's slot.
  InGameHeroSlot& subjSlot = *st.barracksSubjEnd->heroSlotList[4];
  // Index 4 has no counterpart among the three open village footholds. The same picker now has to
  // switch its subjugation flag on, and it is read through the pointer taken earlier.
  subjSlot.OnClickSlot();
  h.Step(2);
  EXPECT_TRUE(picker->subjugation);
  EXPECT_EQ(picker->selectedSlot, 4);
}

// Grades 1, 2 and 3 give plates 2, 3 and 4. Grade 0 sets no plate, so its result depends on what
// was there before, and the order of the cases matters: 10301 after the grade 3 hero stays on
// plate 4, but after the emptied foothold it stays on plate 1.
TEST_F(HeroFootholdTest, ThePlateShowsTheGradeAndACommonHeroKeepsThePlateBefore) {
  Hero(10201, 1);
  Hero(10102, 2);
  Hero(10103, 3);
  Hero(10301, 0);
  stage().activeHeroSlot.Value(1);
  InGameStage& st = LaidOutStage();
  InGameHeroSlot& slot = Slot(st, 0);
  EXPECT_EQ(Plate(slot), "Bottom_Hero_Stand_1");
  struct Case {
    int hero;
    std::string plate;
  } cases[] = {{10201, "Bottom_Hero_Stand_2"}, {10103, "Bottom_Hero_Stand_4"},
               {10301, "Bottom_Hero_Stand_4"}, {10102, "Bottom_Hero_Stand_3"},
               {-1, "Bottom_Hero_Stand_1"},    {10301, "Bottom_Hero_Stand_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    slot.SetHero(c.hero);
    EXPECT_EQ(Plate(slot), c.plate);
  }
}

TEST_F(HeroFootholdTest, FillingASlotPlaysTheImpactAndEmptyingItShowsTheEmptyLook) {
  auto hero = Hero(10102, 2);
  // The hero is still recovering, which is what brings up the heal effect when it steps onto the
  // foothold.
  hero->SetRecovery(500);
  stage().activeHeroSlot.Value(1);
  InGameStage& st = LaidOutStage();
  InGameHeroSlot& slot = Slot(st, 0);
  EXPECT_FALSE(slot.slotUI->gameObject().activeSelf());
  EXPECT_FALSE(Shown(slot.effectObj));

  // The foothold was laid out empty, so the impact belongs to this change and not to the set-up.
  stage().HeroSlot.Set(0, 10102);
  EXPECT_EQ(Played("effect_vorel_impact_1"), 1);
  // The model is loaded and arrives a little later; before these steps heroObject may still be
  // empty.
  h.Step(2);
  ASSERT_TRUE(slot.heroObject);
  EXPECT_TRUE(slot.slotUI->gameObject().activeSelf());
  EXPECT_TRUE(Shown(slot.effectObj));
  EXPECT_TRUE(slot.healAnim->gameObject().activeSelf());
  EXPECT_EQ(State(*slot.healAnim), "Effect_Heal");
  // The reference is kept because the foothold lets go of its own. It reads as empty once the
  // model is destroyed.
  engine::Ref<engine::GameObject> model = slot.heroObject;

  stage().HeroSlot.Set(0, -1);
  // The count is still 1: emptying a foothold plays no impact.
  EXPECT_EQ(Played("effect_vorel_impact_1"), 1);
  EXPECT_EQ(Plate(slot), "Bottom_Hero_Stand_1");
  EXPECT_FALSE(slot.slotUI->gameObject().activeSelf());
  EXPECT_FALSE(slot.healAnim->gameObject().activeSelf());
  EXPECT_FALSE(Shown(slot.effectObj));
  // Destruction takes effect with the step, so the model is checked after it.
  h.Step(1);
  EXPECT_FALSE(model);
}

// The hero has 250 of 1000 hit points, so the bar stands at 0.25, and the missing 750 over 75 s
// make 10 a second. The countdown drops the started second: a moment after the start less than 75
// s are left and it reads "1m 14s".
TEST_F(HeroFootholdTest, TheBarShowsMaxOnceTheRecoveryTimeHasPassedAndTheTimeLeftBefore) {
  auto whole = Hero(10102, 2);
  auto wounded = Hero(10201, 1, 1000, 100);
  wounded->SetRecovery(250);  // 75 s to go
  stage().activeHeroSlot.Value(2);
  stage().HeroSlot.Set(0, 10102);
  stage().HeroSlot.Set(1, 10201);
  InGameStage& st = LaidOutStage();
  EXPECT_EQ(BarText(Slot(st, 0)), "MAX");
  EXPECT_FLOAT_EQ(BarValue(Slot(st, 0)), 1);
  EXPECT_EQ(BarText(Slot(st, 1)), "1m 14s");
  EXPECT_NEAR(BarValue(Slot(st, 1)), 0.25f, 0.01f);
  // The bar follows the hero tick every second while the hero recovers.
  h.StepSeconds(2.0);
  stage().UpdateHeroHp();
  // By now 3.5 s have gone by in two parts, so 71.5 s are left and the text reads "1m 11s".
  h.StepSeconds(1.5);
  EXPECT_EQ(BarText(Slot(st, 1)), "1m 11s");
  EXPECT_GT(BarValue(Slot(st, 1)), 0.25f);
}

TEST_F(HeroFootholdTest, AFullBarReadsMaxInTheNewLanguageAndACountdownWaitsForItsNextSecond) {
  auto row = tables->GetTable<Kestovar::Localize>()->GetData("str_max");
  // The new word is written into the row before the language changes, so that the refresh has
  // something different from "MAX" to show.
  row->en("FULL");
  Hero(10102, 2);
  auto wounded = Hero(10201, 1, 1000, 100);
  wounded->SetRecovery(250);
  stage().activeHeroSlot.Value(2);
  stage().HeroSlot.Set(0, 10102);
  stage().HeroSlot.Set(1, 10201);
  InGameStage& st = LaidOutStage();
  // Taken just before the switch. No step runs between here and the comparison, so only the
  // refresh itself could change the countdown.
  const std::string countdown = BarText(Slot(st, 1));
  user().Language = Kestovar::ConfigEnums::Language::en;
  // The language change is passed on by hand to the registered components, the bars among them.
  for (auto* refresher : root.UISystem().RefreshComponentList()) refresher->RefreshText();
  EXPECT_EQ(BarText(Slot(st, 0)), "FULL");
  EXPECT_EQ(BarText(Slot(st, 1)), countdown);
}

TEST_F(HeroFootholdTest, TheRedDotShowsOnlyOnAnEmptyFootholdWhileNoTutorialRuns) {
  Hero(10102, 2);
  stage().activeHeroSlot.Value(2);
  stage().HeroSlot.Set(0, 10102);
  InGameStage& st = LaidOutStage();
  // The argument carries the answer to whether a hero is free, so the empty foothold shows the dot
  // here although the only hero is placed. The occupied one stays without it.
  Ground(st).SlotRedDotCheck(true);
  EXPECT_FALSE(Shown(Slot(st, 0).redDotObj));
  EXPECT_TRUE(Shown(Slot(st, 1).redDotObj));
  Ground(st).SlotRedDotCheck(false);
  EXPECT_FALSE(Shown(Slot(st, 1).redDotObj));
  // A running tutorial outweighs the argument.
  tutorial->active = "5";
  Ground(st).SlotRedDotCheck(true);
  EXPECT_FALSE(Shown(Slot(st, 1).redDotObj));
  tutorial->active.clear();
  // The hero tick asks every second.
  stage().UpdateHeroHp();
  // The tick works out the answer by itself: the only hero stands on index 0, so none is free and
  // the dot stays away. The second hero below is free, and the same tick then shows it.
  EXPECT_FALSE(Shown(Slot(st, 1).redDotObj));
  Hero(10201, 1);
  stage().UpdateHeroHp();
  EXPECT_TRUE(Shown(Slot(st, 1).redDotObj));
  // A hero stepping onto the foothold takes the dot away.
  stage().HeroSlot.Set(1, 10201);
  EXPECT_FALSE(Shown(Slot(st, 1).redDotObj));
}

TEST_F(HeroFootholdTest, TheHeroPlaysItsPoseFiveToTwelveSecondsInAndThenEveryFiveToSeven) {
  Hero(10102, 2);
  stage().activeHeroSlot.Value(1);
  stage().HeroSlot.Set(0, 10102);
  InGameStage& st = LaidOutStage();
  InGameHeroSlot& slot = Slot(st, 0);
  ASSERT_TRUE(slot.heroAnim);
  engine::anim::Animator& model = *slot.heroAnim;
  EXPECT_EQ(State(model), "Idle");
  double at = engine::Time::time();
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    // The limit of 13 s lies above the longest wait of 12 s, so a late pose fails on the measured
    // time and a missing one on the limit.
    ASSERT_TRUE(h.StepUntil([&] { return State(model) == "Hero"; }, 13));
    const double waited = engine::Time::time() - at;
    EXPECT_GE(waited, 5.0 - 0.1);
    // Only the first wait may take up to 12 s, later ones up to 7 s. The 0.1 s on both sides
    // leaves room for the length of a step.
    EXPECT_LE(waited, (round == 0 ? 12.0 : 7.0) + 0.1);
    at = engine::Time::time();
    // The model is put back to "Idle" by hand. It would otherwise still be in "Hero" and the next
    // round would end at once with no wait measured.
    model.Play("Idle", 0, 0);
    h.Step(1);
  }
}

TEST_F(HeroFootholdTest, TheArrowOfThePlusButtonWaitsForTheEndOfTheRunningTutorialAndTakesTheLatestLook) {
  EraFootholds();
  stage().activeHeroSlot.Value(1);
  InGameStage& st = LaidOutStage();
  InGameHeroSlotAddUI& button = Button(st);
  TutorialSystem& tutorials = root.TutorialSystem();
  EXPECT_FALSE(Shown(button.focusArrow));
  // Tutorial "8" is ahead: each call while the arrow waits only changes the look it will take.
  const int before = tutorials.OnTutorialEnd.Count();
  // The last call says true, so the arrow must show once the tutorial ends, whatever the false
  // before it said.
  for (bool normal : {true, false, true, true}) button.SetAni(normal);
  // Four calls may add one listener at most. If each added its own, they would pile up and run one
  // after another at the end.
  EXPECT_LE(tutorials.OnTutorialEnd.Count(), before + 1);
  EXPECT_FALSE(Shown(button.focusArrow));
  tutorials.OnTutorialEnd.Invoke();
  EXPECT_TRUE(Shown(button.focusArrow));
  // The next call waits anew.
  button.SetAni(false);
  // The arrow still shows: false was asked for, but it takes effect only when the tutorial ends.
  EXPECT_TRUE(Shown(button.focusArrow));
  tutorials.OnTutorialEnd.Invoke();
  EXPECT_FALSE(Shown(button.focusArrow));

  // Once "8" is behind the player the arrow follows at once, and a wait left behind does nothing.
  button.SetAni(true);
  // The call just before left a wait behind, made while "8" was still ahead. From here on the
  // arrow no longer depends on it.
  ClearTutorial("8");
  button.SetAni(true);
  EXPECT_TRUE(Shown(button.focusArrow));
  // While "8" runs again, even a cleared "8" makes the call wait, so the false is held back and
  // the arrow stays up.
  tutorial->active = "8";
  button.SetAni(false);
  EXPECT_TRUE(Shown(button.focusArrow));
  tutorial->active.clear();
  button.SetAni(true);
  // The false held back above is still waiting when the later true has already been applied. Were
  // it carried out now, the arrow would vanish.
  tutorials.OnTutorialEnd.Invoke();
  EXPECT_TRUE(Shown(button.focusArrow));
}

TEST_F(HeroFootholdTest, ASecondSetUpKeepsTheBarItLoaded) {
  stage().activeHeroSlot.Value(1);
  InGameStage& st = LaidOutStage();
  InGameHeroSlot& slot = Slot(st, 0);
  engine::GameObject* bars = root.UISystem().FloatingContainer<InGameHeroSlotUI>();
  ASSERT_NE(bars, nullptr);
  // Bars of all footholds share this container, so a bar loaded twice would show up as one child
  // more.
  const int count = bars->transform().childCount();
  InGameHeroSlotUI* bar = slot.slotUI.get();
  slot.Init(0, false);
  slot.Init(0, false);
  // A second load would arrive late, so the steps give it time to show itself before the count is
  // compared.
  h.Step(2);
  EXPECT_EQ(slot.slotUI.get(), bar);
  EXPECT_EQ(bars->transform().childCount(), count);
}

TEST_F(HeroFootholdTest, AHeroSwappedOutNoLongerDrivesTheHealEffectOrTheBar) {
  auto first = Hero(10102, 2);
  Hero(10201, 1);
  stage().activeHeroSlot.Value(1);
  stage().HeroSlot.Set(0, 10102);
  InGameStage& st = LaidOutStage();
  InGameHeroSlot& slot = Slot(st, 0);
  stage().HeroSlot.Set(0, 10201);
  h.Step(2);
  EXPECT_FALSE(slot.healAnim->gameObject().activeSelf());
  // Wounding the hero who left would switch on the heal effect if the foothold still followed him.
  // The bar keeps "MAX", which belongs to the hero who replaced him.
  first->SetRecovery(100);
  EXPECT_FALSE(slot.healAnim->gameObject().activeSelf());
  EXPECT_EQ(BarText(slot), "MAX");
}

TEST_F(HeroFootholdTest, AModelAskedForAHeroWhoLeftBeforeItArrivedIsLetGo) {
  Hero(10102, 2);
  Hero(10201, 1);
  stage().activeHeroSlot.Value(1);
  InGameStage& st = LaidOutStage();
  InGameHeroSlot& slot = Slot(st, 0);
  // No step runs between the two changes, so the second comes while the first model is still on
  // its way.
  stage().HeroSlot.Set(0, 10102);
  stage().HeroSlot.Set(0, 10201);
  h.Step(3);
  ASSERT_TRUE(slot.heroObject);
  // The first model must not be attached when it arrives; with both kept there would be two
  // children.
  EXPECT_EQ(slot.heroTrans->childCount(), 1);
}

TEST_F(HeroFootholdTest, TheBonfireFillsARecoveringHerosBarWithinASecondAndTheNextTickEndsIt) {
  auto hero = Hero(10102, 2, 1000, 100);
  hero->SetRecovery(250);  // 75 s to go
  Hero(10201, 1);
  stage().activeHeroSlot.Value(3);
  stage().HeroSlot.Set(0, 10102);
  stage().HeroSlot.Set(1, 10201);
  InGameStage& st = LaidOutStage();
  InGameHeroSlot& slot = Slot(st, 0);
  ASSERT_TRUE(slot.healAnim->gameObject().activeSelf());
  // Kept to show at the end that the bonfire does not touch the recovery time of a hero who is
  // already whole.
  const engine::DateTime wholeAt = stage().GetHero(10201)->recoveryTime;

  Ground(st).HeroAllRecovery();
  h.StepSeconds(0.25);
  // The bar started at 0.25 and is on its way up after a quarter of a second, so it fills
  // gradually and does not jump.
  EXPECT_GT(BarValue(slot), 0.3f);
  const std::string midway = BarText(slot);
  EXPECT_NE(midway, "1m 14s");
  h.StepSeconds(0.8);
  EXPECT_FLOAT_EQ(BarValue(slot), 1);
  // After 1.05 s the bar is full but reads "0s" and not "MAX": the recovery is still marked as
  // running and only the next tick closes it.
  EXPECT_EQ(BarText(slot), "0s");
  // Whole at once, never above the maximum, also in a save written now.
  EXPECT_FLOAT_EQ(hero->CurHp, hero->stats.hp);
  EXPECT_TRUE(slot.healAnim->gameObject().activeSelf());

  h.Step(1);
  // This tick ends the recovery, and with it go the heal effect and the countdown.
  stage().UpdateHeroHp();
  EXPECT_FALSE(hero->IsRecoveryNow.Value());
  EXPECT_FALSE(slot.healAnim->gameObject().activeSelf());
  EXPECT_EQ(BarText(slot), "MAX");
  EXPECT_LE(hero->CurHp, hero->stats.hp);
  // A whole hero and an empty foothold are left alone.
  EXPECT_EQ(stage().GetHero(10201)->recoveryTime, wholeAt);
  EXPECT_EQ(Slot(st, 2).heroIdx, -1);
}

TEST_F(HeroFootholdTest, OpenHeroSlotOpensAStageFootholdWhoseStageIsClearedAndSaysSo) {
  Foothold(1, 3, 1);
  // Row 2 asks for stage 7. It decides over the first two calls, because one foothold is open.
  Foothold(2, 2, 7);
  Foothold(3, 3, 1);
  stage().activeHeroSlot.Value(1);
  InGameStage& st = LaidOutStage();
  InGameHeroSlot& slot = Slot(st, 0);
  // The call is made on the foothold at index 0 although that one is open: the count of open
  // footholds picks the row, not the foothold asked.
  EXPECT_FALSE(slot.OpenHeroSlot());
  ClearedStage(7);
  EXPECT_TRUE(slot.OpenHeroSlot());
  EXPECT_EQ(stage().activeHeroSlot.Value(), 2);
  // The next row opens by the era: not here.
  EXPECT_FALSE(slot.OpenHeroSlot());
  EXPECT_EQ(stage().activeHeroSlot.Value(), 2);
}

}  // namespace
