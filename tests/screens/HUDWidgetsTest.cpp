/*
 * Checks the HUD's army panels, era widget and pass widget by building the real widgets under a
 * bare holder and reading their texts, colours and sliders. Each test fills the player data and
 * small tables first, builds a widget, then changes the data and looks at what was redrawn. The
 * army panels listen between Show and Hide, while the era and pass widgets are started with Init.
 * The fixtures for the era and pass widgets derive from the common one, so the registry, the empty
 * hero slots and the unit cap of 10 hold there too. Setup order matters, because some widgets draw
 * as they are built and others wait for Show or Init.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/Utility.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UnitData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BarracksUpgrade.h"
#include "data/tables/Era.h"
#include "data/tables/FarmUpgrade.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/QuestPass.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/PopupPremiumPass.h"
#include "screens/HUDPassComponent.h"
#include "screens/HUDUnitInfoComponent.h"
#include "screens/HUDUnitInfoSubjugation.h"
#include "screens/HUDUserInfoComponent.h"
#include "tests/screens/ScreensTestBed.h"
#include "ui/UISystem.h"
#include "village/InGameFocusArrow.h"
#include "village/PanAndZoom.h"

namespace screenstest {
namespace {

class HUDWidgetsTest : public ScreensTestBed {
 protected:
  // Loads the project's own registry and makes it the shared instance, so that the colours and
  // emblems the tests look up by key come from the same object the widgets use. Five slots holding
  // -1 stand for a roster with no hero; a test fills one by setting the slot to a hero's idx.
  HUDWidgetsTest() {
    config = Kestovar::Config::LoadFile(std::string(YUVANTRA_SOURCE_ASSETS) + "/registries/Config.json");
    config->Load();
    Kestovar::Config::SetInstance(config);
    holder = engine::GameObject::CreateUI("Holder", &uiRoot->transform());
    stage().HeroSlot.Clear();
    for (int i = 0; i < 5; ++i) stage().HeroSlot.Add(-1);
    stage().UnitList.Clear();
    stage().MAX_UNIT = 10;
    Define("sp_correction_value", 100);
    AddEmptyTable<Kestovar::BarracksUpgrade>();
    // As a loaded save has it: the three line levels merged into one stream.
    stage().UpgradeData->Init();
  }
  // Config is held in a static, so it must be taken away here or the next test would start with
  // this one's registry.
  ~HUDWidgetsTest() override { Kestovar::Config::SetInstance(nullptr); }

  // A unit of that line whose one unit is worth hp / 1000 strength (melee, no attack or speed).
  void Unit(int idx, int line, int openEra = 99, int hp = 0) {
    auto row = std::make_shared<Kestovar::BarracksUnitData>();
    row->idx(idx);
    row->barracks_idx(line);
    // The default era 99 lies outside the eras the tests switch to (1, 2 and 6), so a unit made
    // without an era adds nothing to the count of units an era opens.
    row->open_era_idx(openEra);
    row->unit_hp(hp);
    AddRow<Kestovar::BarracksUnit>(row, std::to_string(idx));
  }
  // Puts the hero into both the table and the player's HeroState, but not into a slot: a test does
  // that itself. The returned pointer is the very object stored in HeroState, so raising
  // IsSpChange on it reaches whoever subscribed through the player data.
  std::shared_ptr<HeroData> Hero(int idx, int sp) {
    auto basic = std::make_shared<Kestovar::HeroBasicData>();
    basic->idx(idx);
    AddRow<Kestovar::HeroBasic>(basic, std::to_string(idx));
    auto hero = std::make_shared<HeroData>(idx, 1, 0, 0, 0, false, HeroData::TierList{}, HeroData::TierList{},
                                           HeroData::TierList{}, std::vector<int>{}, std::vector<bool>{});
    hero->HeroSp = sp;
    hero->stats.hp = 100;
    hero->CurHp = 100;
    stage().HeroState[idx] = hero;
    return hero;
  }
  // Appends and does not clear, so two calls with one unit each leave two units. The indices need
  // no table row to be counted in the total.
  void Army(const std::vector<int>& units) {
    for (int idx : units) stage().UnitList.Add(std::make_shared<UnitData>(idx, 1, 0));
  }
  // The subjugation keeps its own UnitList and HeroSlot, apart from those of stage(), so a test
  // for both panels has to fill both.
  SubjugationData& Subjugation() { return *mode().Subjugation(); }
  static std::string Of(const engine::Ref<engine::ui::Text>& text) { return text ? text->text() : "<none>"; }

  std::shared_ptr<Kestovar::Config> config;
  engine::Ref<engine::GameObject> holder;
};

// ---- Army panels

TEST_F(HUDWidgetsTest, TheVillagePanelCountsLinesOneTwoThreeAndLeavesHeroesOut) {
  Unit(101, 1, 99, 2000);
  Unit(201, 2);
  Unit(301, 3);
  Unit(401, 4);
  // A hero walking in the army: its row would count as melee and add strength if it were counted.
  Unit(10101, 1, 99, 500000);
  Army({101, 101, 201, 301, 301, 301, 401, 10101});
  auto& panel = HUDUnitInfoComponent::Build(*holder);
  panel.Show();
  EXPECT_EQ(Of(panel.meleeText), "2");
  EXPECT_EQ(Of(panel.rangedText), "1");
  EXPECT_EQ(Of(panel.tankerText), "3");
  EXPECT_EQ(Of(panel.unitText), "8/10");
  EXPECT_EQ(Of(panel.spText), Kestovar::Utility::CalculateStatToString(engine::BigInteger(4)));
}

TEST_F(HUDWidgetsTest, TheArmyCountTurnsRedAtTheCap) {
  struct Case {
    int units;
    const char* colour;
  };
  // One below the cap of 10, at it and one above: the colour changes on reaching the cap, not on
  // passing it.
  for (Case c : {Case{9, "Default_UIBlack"}, Case{10, "MinusRed"}, Case{11, "MinusRed"}}) {
    SCOPED_TRACE(c.units);
    // Army appends, so without the clear the second case would hold 19 units and no longer test
    // the exact cap.
    stage().UnitList.Clear();
    Army(std::vector<int>(static_cast<size_t>(c.units), 101));
    auto& panel = HUDUnitInfoComponent::Build(*holder);
    panel.Show();
    EXPECT_EQ(panel.unitText->color(), config->GetTextColor(c.colour));
  }
}

TEST_F(HUDWidgetsTest, ArmyStrengthPastTheThirtyTwoBitRangeStaysPositiveInBothPanels) {
  // Each strength fits a signed 32-bit int (at most 2147483647), but their sum of 4000000000 does
  // not and would wrap to -294967296. The sum therefore has to be made in a wider type, not just
  // printed from one.
  Hero(10101, 2000000000);
  Hero(10102, 2000000000);
  stage().HeroSlot.Set(0, 10101);
  stage().HeroSlot.Set(1, 10102);
  Subjugation().HeroSlot.Set(0, 10101);
  Subjugation().HeroSlot.Set(1, 10102);
  auto& village = HUDUnitInfoComponent::Build(*holder);
  village.Show();
  // No Show is needed here: the subjugation panel draws as it is built, while the village panel
  // waits for Show.
  auto& subjugation = HUDUnitInfoSubjugation::Build(*holder);
  EXPECT_EQ(Of(village.spText), Kestovar::Utility::CalculateStatToString(engine::BigInteger(4000000000LL)));
  EXPECT_EQ(Of(subjugation.spText), "4000000000");
}

TEST_F(HUDWidgetsTest, ReplacingASlottedHeroMovesTheStrengthSubscriptionAndEmptyingDropsIt) {
  auto first = Hero(10101, 100);
  auto second = Hero(10102, 300);
  stage().HeroSlot.Set(0, 10101);
  auto& panel = HUDUnitInfoComponent::Build(*holder);
  panel.Show();
  ASSERT_EQ(Of(panel.unitText), "0/10");
  // The cap is read at each refresh and notifies nobody: a changed count text shows a refresh.
  auto refreshedAfter = [&](HeroData& hero) {
    // Raising the cap before each signal makes the expected text new every time. The four calls
    // run so: 0/11 is drawn, the first hero's signal at cap 12 is not heard, the second hero's
    // draws 0/13, and at cap 14 the emptied slot leaves 0/13 standing.
    stage().MAX_UNIT += 1;
    hero.IsSpChange.Value(hero.IsSpChange.Value() + 1);
    return Of(panel.unitText) == "0/" + std::to_string(stage().MAX_UNIT);
  };
  EXPECT_TRUE(refreshedAfter(*first));
  // Changing the slot has to do two things: drop the subscription to the old hero and take one to
  // the new. A panel that only added the new one would still answer the first hero in the next
  // check.
  stage().HeroSlot.Set(0, 10102);
  EXPECT_FALSE(refreshedAfter(*first));
  EXPECT_TRUE(refreshedAfter(*second));
  stage().HeroSlot.Set(0, -1);
  EXPECT_FALSE(refreshedAfter(*second));
}

TEST_F(HUDWidgetsTest, TheVillagePanelRefreshesAtEachShowAndFollowsNothingWhileHidden) {
  Unit(101, 1);
  auto& panel = HUDUnitInfoComponent::Build(*holder);
  // Building alone draws nothing, so the text is still empty before the first Show.
  EXPECT_EQ(Of(panel.unitText), "");
  panel.Show();
  EXPECT_EQ(Of(panel.unitText), "0/10");
  Army({101});
  EXPECT_EQ(Of(panel.unitText), "1/10");
  // A unit line's upgrade redraws the panel (the cap is read at each redraw and notifies nobody).
  stage().MAX_UNIT = 12;
  stage().UpgradeData->rangedLevelProperty.Value(3);
  EXPECT_EQ(Of(panel.unitText), "1/12");
  // The cap goes back to 10 before the hide, so a redraw while hidden would betray itself by
  // ending in /10. The text has to stay 1/12 through a new unit, a slotted hero, a strength signal
  // and an upgrade; the next Show then reads count and cap afresh as 2/10.
  stage().MAX_UNIT = 10;
  panel.Hide();
  Army({101});
  auto hero = Hero(10101, 100);
  stage().HeroSlot.Set(0, 10101);
  hero->IsSpChange.Value(hero->IsSpChange.Value() + 1);
  stage().UpgradeData->meleeLevelProperty.Value(5);
  EXPECT_EQ(Of(panel.unitText), "1/12");
  panel.Show();
  EXPECT_EQ(Of(panel.unitText), "2/10");
}

TEST_F(HUDWidgetsTest, TheSubjugationPanelRefreshesOnceWhenMadeWithTheCapOfThatMoment) {
  // The cap and the first unit must be in place before Build, since the panel draws at that moment
  // and would otherwise show other numbers.
  Define("subjugation_produce_unit_max_vlaue", 30);
  Unit(201, 2);
  Subjugation().UnitList.Add(201);
  auto& panel = HUDUnitInfoSubjugation::Build(*holder);
  EXPECT_EQ(Of(panel.unitText), "1/30");
  EXPECT_EQ(Of(panel.rangedText), "1");
  // Show subscribes without drawing; the data drives it from then on, until Hide.
  Subjugation().UnitList.Add(201);
  panel.Show();
  // Two units are in the list by now, yet the text still counts one, because Show only subscribes.
  // The next Add triggers a redraw that counts the whole list, so the text goes from 1/30 straight
  // to 3/30.
  EXPECT_EQ(Of(panel.unitText), "1/30");
  Subjugation().UnitList.Add(201);
  EXPECT_EQ(Of(panel.unitText), "3/30");
  panel.Hide();
  Subjugation().UnitList.Add(201);
  Subjugation().HeroSlot.Set(0, 10101);
  EXPECT_EQ(Of(panel.unitText), "3/30");
}

// ---- Era widget

class EraWidgetTest : public HUDWidgetsTest {
 protected:
  EraWidgetTest() {
    // Each template carries its own number, so a line shows which text it came from as well as its
    // value. That is how the tests see that b5 is not among the lines and that b6 stands fifth.
    for (int i = 1; i <= 6; ++i)
      Text("str_era_benefit_" + std::to_string(i), "b" + std::to_string(i) + ":{0}");
    Text("str_era_1", "Stone");
    Text("str_era_2", "Bronze");
    Era(1, 150, 20, "Emblem_01");
    Era(2, 300, 40, "Emblem_02");
    Era(6, 1250, 90, "Emblem_06");
    Unit(101, 1, 1);
    Unit(102, 1, 2);
    Unit(202, 2, 2);
    Farm(1, 1);
    Farm(2, 1);
    Farm(3, 2);
    Farm(7, 2);
    Farm(5, 2);
  }
  // farmBonus is in hundredths and shows up in line b1 as whole units; unitMax is shown unchanged
  // in b2. The name is stored as a text key, so a matching str_era_ text is needed for the name to
  // read as words.
  void Era(int idx, int farmBonus, int unitMax, const char* icon) {
    auto row = std::make_shared<Kestovar::EraData>();
    row->idx(idx);
    row->name("str_era_" + std::to_string(idx));
    row->icon(icon);
    row->farm_bonus(farmBonus);
    row->unit_max(unitMax);
    AddRow<Kestovar::Era>(row, std::to_string(idx));
  }
  // Rows are keyed by level, and several levels may belong to one era. Line b6 shows the highest
  // of them: era 2 has 3, 7 and 5, added in that order, and the answer is 7, so the last row added
  // does not decide it.
  void Farm(int level, int era) {
    auto row = std::make_shared<Kestovar::FarmUpgradeData>();
    row->level(level);
    row->era_gourp(era);
    AddRow<Kestovar::FarmUpgrade>(row, std::to_string(level));
  }
  // Setting the property is enough to redraw a widget that has had its Init; the tests call no
  // refresh after it.
  void SetEra(int era) { stage().EraState->CurrentEraProperty.Value(era); }
  // Returns the lines in widget order with a marker for each inactive one, so leftover text in a
  // hidden line cannot pass for a shown one.
  std::vector<std::string> Lines(const HUDUserInfoComponent& widget) {
    std::vector<std::string> lines;
    for (const auto& text : widget.eraBenefitText)
      lines.push_back(text->gameObject().activeSelf() ? text->text() : "<hidden>");
    return lines;
  }
};

TEST_F(EraWidgetTest, TheBenefitLinesOfEachEra) {
  struct Case {
    int era;
    std::vector<std::string> lines;
  };
  // The bonus is cut to whole units, not rounded: 1250 hundredths give 12. Line b3 follows the era
  // number but stops at the five hero slots, so era 6 shows 5. Line b4 counts the units whose
  // opening era is exactly this one, so era 2 gives 2 and not 3.
  const std::vector<Case> cases = {
      // 150 hundredths is 1 whole; two of five slots open with era 2; three farm levels of era 2.
      {1, {"b1:1", "b2:20", "b3:1", "b4:1", "b6:2", "<hidden>"}},
      {2, {"b1:3", "b2:40", "b3:2", "b4:2", "b6:7", "<hidden>"}},
      // More eras than slots; no unit opens and the farm has no level of that era.
      {6, {"b1:12", "b2:90", "b3:5", "b4:0", "b6:0", "<hidden>"}},
  };
  auto& widget = HUDUserInfoComponent::Build(*holder);
  widget.Init();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.era);
    SetEra(c.era);
    EXPECT_EQ(Lines(widget), c.lines);
  }
  // The static form returns just the filled lines, five of them, with no entry for the widget's
  // spare sixth text.
  EXPECT_EQ(HUDUserInfoComponent::GetEraBenefitTexts(2),
            (std::vector<std::string>{"b1:3", "b2:40", "b3:2", "b4:2", "b6:7"}));
}

TEST_F(EraWidgetTest, InitShowsTheCurrentErasNameEmblemAndColour) {
  // The era is set before the widget exists, so Init has to draw the current state itself and
  // cannot wait for a change. The background colour's key is built from the era number in two
  // digits, here EraBack02.
  SetEra(2);
  auto& widget = HUDUserInfoComponent::Build(*holder);
  widget.Init();
  EXPECT_EQ(widget.eraNameText->text(), "Bronze");
  EXPECT_EQ(widget.eraIcon->sprite(), config->GetClassEmblem("Emblem_02"));
  EXPECT_EQ(widget.eraBgImage->color(), config->GetImageColor("EraBack02"));
}

TEST_F(EraWidgetTest, WhileTheEraAnimationPlaysTheWidgetKeepsTheOldEraAndIgnoresItsButton) {
  SetEra(1);
  auto& widget = HUDUserInfoComponent::Build(*holder);
  widget.Init();
  // The flag must be up before the era changes, or the widget would take the new era at once.
  // While it is up, neither the change of era nor a text refresh may touch the name, so it reads
  // "Stone" and not "Bronze" or the new words.
  widget.IsPlayEraAnimation = true;
  SetEra(2);
  Text("str_era_1", "Stone (new words)");
  const auto refreshers = ui().RefreshComponentList();
  // Without this check the loop below could pass merely because the widget was never registered
  // for text refreshes.
  ASSERT_NE(std::find(refreshers.begin(), refreshers.end(), &widget), refreshers.end());
  for (auto* refresher : refreshers) refresher->RefreshText();
  EXPECT_EQ(widget.eraNameText->text(), "Stone");
  EXPECT_EQ(widget.eraBgImage->color(), config->GetImageColor("EraBack01"));
  widget.eraBtn->onClick.Invoke();
  EXPECT_FALSE(widget.eraInfoObj->activeSelf());

  // Cleared so that the count below covers CallChangeEra alone. That call lowers the flag, plays
  // the sound once and draws the era that was held back.
  sound->played.clear();
  widget.CallChangeEra();
  EXPECT_FALSE(widget.IsPlayEraAnimation);
  EXPECT_EQ(sound->Count("effect_vorel_lodge"), 1);
  EXPECT_EQ(widget.eraNameText->text(), "Bronze");
  EXPECT_EQ(widget.eraIcon->sprite(), config->GetClassEmblem("Emblem_02"));
}

TEST_F(EraWidgetTest, TheBubbleClosesAtTheNextCameraTouchAndStopsListening) {
  Village();
  auto& widget = HUDUserInfoComponent::Build(*holder);
  widget.Init();
  // The count before opening is the baseline, since the camera may have other listeners. Opening
  // adds exactly one; a second tap that added another would leave one behind after the bubble
  // closed.
  const int before = camera->onStartEveryTouch.listenerCount();
  widget.eraBtn->onClick.Invoke();
  ASSERT_TRUE(widget.eraInfoObj->activeSelf());
  EXPECT_EQ(sound->Count("ui_vorel_basic_btn"), 1);
  // A second tap while it is open changes nothing.
  widget.eraBtn->onClick.Invoke();
  EXPECT_EQ(sound->Count("ui_vorel_basic_btn"), 1);
  EXPECT_EQ(camera->onStartEveryTouch.listenerCount(), before + 1);
  camera->onStartEveryTouch.Invoke();
  EXPECT_FALSE(widget.eraInfoObj->activeSelf());
  EXPECT_EQ(camera->onStartEveryTouch.listenerCount(), before);
}

// ---- Pass widget

class PassWidgetTest : public HUDWidgetsTest {
 protected:
  PassWidgetTest() {
    Text("str_lv2", "Lv.{0}");
    // A level's quest_count is the target for reaching that level: at level 1 the slider aims at
    // 8, the count of level 2, and the 5 of level 1 itself is not used.
    Pass(1, 5);
    Pass(2, 8);
    Pass(3, 12);
  }
  void Pass(int level, int count) {
    auto row = std::make_shared<Kestovar::QuestPassData>();
    row->level(level);
    row->quest_count(count);
    AddRow<Kestovar::QuestPass>(row, std::to_string(level));
  }
  void Progress(int level, int cleared) {
    stage().EraState->PassLevelProperty.Value(level);
    stage().EraState->QuestClearCountProperty.Value(cleared);
  }
};

TEST_F(PassWidgetTest, TheLevelTextAndTheSliderAimAtTheNextLevel) {
  Progress(1, 3);
  auto& widget = HUDPassComponent::Build(*holder);
  widget.Init();
  EXPECT_EQ(widget.passLevelText->text(), "Lv.1");
  EXPECT_EQ(widget.passLevelSlider->minValue(), 0);
  EXPECT_EQ(widget.passLevelSlider->maxValue(), 8);
  EXPECT_EQ(widget.passLevelSlider->value(), 3);
  EXPECT_FALSE(widget.levelUp);

  // The last level has no next row: the slider keeps its maximum and value.
  Progress(3, 1);
  // Off and on again runs what the widget does on being enabled. The level shown moves from 1 to
  // 3, which raises levelUp and stores 3 as oldLevel, though there is no row 4 to give the slider
  // a new target.
  widget.gameObject().SetActive(false);
  widget.gameObject().SetActive(true);
  EXPECT_EQ(widget.passLevelText->text(), "Lv.3");
  EXPECT_EQ(widget.passLevelSlider->maxValue(), 8);
  EXPECT_EQ(widget.passLevelSlider->value(), 3);
  EXPECT_TRUE(widget.levelUp);
  EXPECT_EQ(widget.oldLevel, 3);
}

TEST_F(PassWidgetTest, SetProgressToZeroIsAtOnceAndAPositiveTargetTweensThenCompletes) {
  Progress(1, 6);
  auto& widget = HUDPassComponent::Build(*holder);
  widget.Init();
  engine::ui::Slider& slider = *widget.passLevelSlider;
  int completed = 0;
  // Zero takes a path without a tween: the value is set and the callback has run before the call
  // returns.
  widget.SetProgress(slider, 0, [&] { ++completed; });
  EXPECT_EQ(slider.value(), 0);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(widget.sliderTween.valid() && widget.sliderTween.IsPlaying());

  widget.SetProgress(slider, 4, [&] { ++completed; });
  // The move from 0 to 4 is still under way at 0.35 s and done by 0.85 s. The callback must wait
  // for the end, so the count is still 1 in the middle.
  h.StepSeconds(0.35);
  EXPECT_GT(slider.value(), 0);
  EXPECT_LT(slider.value(), 4);
  EXPECT_EQ(completed, 1);
  h.StepSeconds(0.5);
  EXPECT_EQ(slider.value(), 4);
  EXPECT_EQ(completed, 2);
}

TEST_F(PassWidgetTest, RepeatedSliderMovesLeaveOneMoveBehind) {
  Progress(1, 3);
  auto& widget = HUDPassComponent::Build(*holder);
  widget.Init();
  h.Step();
  // Taken after Init and one step, so a move that Init itself started is part of the baseline.
  // Each of the 30 calls must end the move before it; otherwise the live count would climb with
  // the loop instead of staying within one of this number.
  const int before = engine::tween::detail::TweenRunner::Instance().liveCount();
  for (int i = 0; i < 30; ++i) {
    widget.PlaySliderAnim();
    h.Step();
  }
  EXPECT_LE(engine::tween::detail::TweenRunner::Instance().liveCount(), before + 1);
  h.StepSeconds(1);
  EXPECT_EQ(widget.passLevelSlider->value(), 3);
}

TEST_F(PassWidgetTest, AfterALevelUpTheSliderRunsDownThenTakesTheNewLevel) {
  Progress(1, 7);
  auto& widget = HUDPassComponent::Build(*holder);
  widget.Init();
  // The new level is in the data at once, but the widget keeps showing Lv.1 while the slider runs
  // down to zero. Only then does it take the new text, the target 12 from the row of level 3, and
  // the value 2.
  Progress(2, 2);
  widget.PlaySliderAnim();
  h.StepSeconds(0.1);
  EXPECT_EQ(widget.passLevelText->text(), "Lv.1");
  h.StepSeconds(0.8);
  EXPECT_EQ(widget.passLevelText->text(), "Lv.2");
  EXPECT_EQ(widget.passLevelSlider->maxValue(), 12);
  EXPECT_EQ(widget.passLevelSlider->value(), 2);
}

TEST_F(PassWidgetTest, TheArrowLoadsOnceStandsOnItsPlaceAndThePassButtonPutsItAway) {
  Progress(1, 0);
  auto& widget = HUDPassComponent::Build(*holder);
  widget.Init();
  widget.ShowArrow();
  // The second call comes while the first load is still pending. The wait flag has to turn it
  // away, or two arrows would arrive.
  widget.ShowArrow();
  EXPECT_TRUE(widget.wait);
  ASSERT_TRUE(h.StepUntil([&] { return widget.focusArrow.get() != nullptr; }, 1));
  EXPECT_FALSE(widget.wait);
  // A few more frames give a second arrow, had one been asked for, the time to appear before the
  // count.
  h.Step(3);
  int arrows = 0;
  for (auto* object : h.FindAll("InGameFocusArrow"))
    arrows += object->GetComponent<InGameFocusArrow>() != nullptr;
  EXPECT_EQ(arrows, 1);
  EXPECT_TRUE(widget.focusArrow->activeSelf());
  EXPECT_EQ(widget.focusArrow->transform().parent(), widget.arrowTrans.get());

  widget.passBtn->onClick.Invoke();
  EXPECT_FALSE(widget.focusArrow->activeSelf());
  EXPECT_TRUE(h.StepUntil([&] { return ui().GetUI<PopupPremiumPass>() != nullptr; }, 1));
  // Shown again without a second load.
  widget.ShowArrow();
  // Checked with no step in between: the arrow kept from the first load is simply switched on, so
  // wait stays false.
  EXPECT_TRUE(widget.focusArrow->activeSelf());
  EXPECT_FALSE(widget.wait);
}

}  // namespace
}  // namespace screenstest
