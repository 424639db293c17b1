/*
 * Follows the bonfire from its torch count to the next era, together with its gauge, the two era
 * popups and the quest condition item. The stage's `EraState` is the shared input: tests set era
 * and torches there, then `Fire()` lays out a stage that draws from them. An era-up pays the
 * torches and changes the era at once, but the bonfire keeps drawing the old need until the
 * announcement hands over through `CallEraChange`. Hiding the announcement then starts the
 * follow-up, a tutorial or a heal. Popups, toasts and slider movement need stepped frames, so
 * checks come after `h.Step` or `h.StepSeconds`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "data/player/PlayerContext.h"
#include "data/tables/QuestPass.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/HUDUserInfoComponent.h"
#include "tests/village/GroundFixture.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameFire.h"
#include "village/InGameFireUI.h"
#include "village/ItemEraCondition.h"
#include "village/PopupEraUpgradeInfo.h"
#include "village/PopupEraUpgradeStart.h"

namespace {

using Kestovar::SharedPopups;

// Notes the tutorials started instead of running them.
class StartNotingTutorial : public ScriptedTutorial {
 public:
  void StartTutorial(const std::string& key) override { started.push_back(key); }
  std::vector<std::string> started;
};

class BonfireTest : public GroundFixture {
 protected:
  BonfireTest() {
    // This is the need in the last era, where there is no following era row to take one from.
    Define("last_era_torches_max_value", 50);
    auto t = std::make_unique<StartNotingTutorial>();
    // The raw pointers are taken before the move, because `t` is empty afterwards. The object
    // itself lives on inside `root`, which owns it from then on.
    starts = t.get();
    tutorial = t.get();
    root.Replace<TutorialSystem>(std::move(t));
  }

  // Null covers both a screen that was not loaded and one that is loaded but hidden, so the result
  // serves as a plain visibility check.
  template <class T>
  T* Shown() {
    T* screen = root.UISystem().GetUI<T>();
    return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
  }

  // The need is stored in the row of the era being reached, not the one being left: in era 1 the
  // gauge runs against the value of row 2.
  void Need(int era, int torches) {
    Kestovar::PlayerContext::Table<Kestovar::Era>()->GetData(era)->item_value(torches);
  }
  // The bonfire of a laid-out stage with its gauge in place.
  InGameFire& Fire() {
    InGameStage& st = LaidOutStage();
    // The gauge is attached after the bonfire itself, and `Gauge` dereferences it unchecked, so
    // the frames have to pass before a test asks for it.
    h.Step(2);
    return *st.ingameFire;
  }
  InGameFireUI& Gauge(InGameFire& fire) { return *fire.progressUI; }
  // Which of the four sizes the flame has.
  int FlameElement(const InGameFire& fire) {
    // Exact float comparison works because the scale is one of the `fireSize` values, assigned
    // without arithmetic. A scale that matches none gives -1, which no case expects.
    const float scale = fire.fireTrans->localScale().x;
    for (int i = 0; i < 4; ++i)
      if (scale == fire.fireSize[static_cast<size_t>(i)]) return i;
    return -1;
  }
  // Returns an empty string when there is no toast. It does not check whether the toast is
  // visible, so it tells what was said, not that it is still on screen.
  std::string ToastText() {
    auto* toast = root.UISystem().GetUI<Kestovar::PopupToastmessage>();
    return toast && toast->message ? toast->message->text() : "";
  }
  // Goes through the button's own event, so the wiring from gauge to bonfire is tested along with
  // the handler.
  void TapEraUp(InGameFire& fire) { Gauge(fire).eraUpBtn->onClick.Invoke(); }
  // `stage()` is not const, hence the cast; the method only reads.
  int Era() const { return const_cast<BonfireTest*>(this)->stage().EraState->CurrentEraProperty.Value(); }
  int Torches() { return stage().EraState->EraItem; }

  StartNotingTutorial* starts = nullptr;
};

// With a need of 4, no torches give element 0, one gives 1, two and three give 2, and four or more
// give 3. A need of 1 knows just the two ends, 0 and 3.
TEST_F(BonfireTest, TheFlamePicksItsSizeFromTheTorchesAgainstTheNeed) {
  struct Case {
    int need, torches, element;
  } cases[] = {{1, 1, 3}, {1, 0, 0}, {4, 0, 0}, {4, 1, 1}, {4, 2, 2}, {4, 3, 2}, {4, 4, 3}, {4, 9, 3}};
  for (const Case& c : cases) {
    // The label packs both numbers into one: need 4 with 3 torches reads 403.
    SCOPED_TRACE(c.need * 100 + c.torches);
    Need(2, c.need);
    SetEra(1, c.torches);
    InGameFire& fire = Fire();
    EXPECT_EQ(FlameElement(fire), c.element);
    EXPECT_EQ(fire.isFullEraItem, c.torches >= c.need);
  }
}

TEST_F(BonfireTest, TheGaugeCountsAndShowsTheEraUpButtonOnlyWhenFullWithANextEra) {
  SetEra(1, 7);
  InGameFire& fire = Fire();
  InGameFireUI& gauge = Gauge(fire);
  Kestovar::Config* config = Kestovar::Config::Instance();
  EXPECT_EQ(gauge.count->text(), "7/20");
  // 7 of 20 torches is 7 / 20 = 0.35 of the slider.
  EXPECT_FLOAT_EQ(gauge.slider->value(), 0.35f);
  EXPECT_EQ(gauge.sliderFill->sprite(), config->GetIngameImg("Ingame_Progress_FacilityUI_Gauge"));
  EXPECT_FALSE(gauge.eraUpObject->activeSelf());

  stage().EraState->EraItemProperty.Value(20);
  // False as the last argument draws slider, texts and button immediately, so no frames are
  // stepped before the checks.
  gauge.SetCount(20, 20, false);
  EXPECT_EQ(gauge.count->text(), "20/20");
  EXPECT_EQ(gauge.sliderFill->sprite(), config->GetIngameImg("Ingame_Progress_FacilityUI_Gauge_Auto"));
  EXPECT_TRUE(gauge.eraUpObject->activeSelf());
  EXPECT_EQ(gauge.nextEraText->text(), SharedPopups::Format("str_era_start", SharedPopups::Text("")));
}

TEST_F(BonfireTest, ASmoothCountMovesTheSliderOverItsTimeAndWritesTheTextsAfterIt) {
  SetEra(1, 0);
  InGameFire& fire = Fire();
  InGameFireUI& gauge = Gauge(fire);
  // The target is 10 / 20 = 0.5. After 0.35 seconds the slider is still on its way and the text is
  // the old one; after 0.75 seconds both have arrived.
  gauge.SetCount(10, 20, true);
  h.StepSeconds(0.35);
  EXPECT_GT(gauge.slider->value(), 0.0f);
  EXPECT_LT(gauge.slider->value(), 0.5f);
  EXPECT_EQ(gauge.count->text(), "0/20");
  h.StepSeconds(0.4);
  EXPECT_FLOAT_EQ(gauge.slider->value(), 0.5f);
  EXPECT_EQ(gauge.count->text(), "10/20");
}

// A maximum of 0 must not be divided by: any positive count then reads as full, while zero and
// negative counts read as empty.
TEST_F(BonfireTest, AGaugeWithoutAMaximumIsFullOnceItHoldsAnything) {
  struct Case {
    int cur, max;
    float fraction;
  } cases[] = {{0, 0, 0}, {3, 0, 1}, {0, 10, 0}, {5, 10, 0.5f}, {-2, 0, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(InGameFireUI::Fraction(c.cur, c.max), c.fraction) << c.cur;
}

TEST_F(BonfireTest, InTheLastEraTheNeedIsTheTuningATapToastsAndAFullGaugeShowsNoButton) {
  // 60 torches exceed the tuned need of 50, so the gauge is full, and the missing next era is the
  // one thing that keeps the button hidden.
  SetEra(5, 60);
  InGameFire& fire = Fire();
  InGameFireUI& gauge = Gauge(fire);
  EXPECT_TRUE(fire.isMaxEra);
  EXPECT_EQ(fire.eraItemMax, 50);
  EXPECT_EQ(gauge.count->text(), "60/50");
  EXPECT_FALSE(gauge.eraUpObject->activeSelf());
  EXPECT_FALSE(gauge.nextEraText->text().empty());
  EXPECT_FALSE(fire.RefreshEraItem());

  fire.OnClickFire();
  h.Step(3);
  EXPECT_EQ(ToastText(), SharedPopups::Text("str_last_era_upgrade_toast"));
  EXPECT_FALSE(Shown<PopupEraUpgradeInfo>());
  // A press of the hidden button raises nothing.
  fire.OnClickEraUp();
  h.Step(3);
  EXPECT_EQ(Era(), 5);
}

TEST_F(BonfireTest, ATapOnTheFireOpensTheInformationPopupWithItsSound) {
  SetEra(1, 3);
  InGameFire& fire = Fire();
  // Sounds from laying out the stage are dropped, so the count of one belongs to the tap.
  sound->played.clear();
  fire.OnClickFire();
  h.Step(3);
  EXPECT_TRUE(Shown<PopupEraUpgradeInfo>());
  EXPECT_EQ(std::count(sound->played.begin(), sound->played.end(), "ui_vorel_basic_btn"), 1);
}

TEST_F(BonfireTest, TheEraUpPaysOnceShowsTheLeftOverAgainstTheOldNeedThenTheNewOneAtTheLanding) {
  SetEra(1, 0);
  // 22 torches against a need of 20 leave 2 after one payment. The second press finds the era-up
  // already running and must neither pay nor raise the era again.
  stage().EraState->EraItemProperty.Value(22);
  InGameFire& fire = Fire();
  InGameStage& st = *village->curInGameStage;
  st.SetEraUpDim(true, false);
  ASSERT_TRUE(fire.isFullEraItem);
  // Two presses before the announcement arrives.
  TapEraUp(fire);
  TapEraUp(fire);
  EXPECT_FALSE(st.eraUpDim->gameObject().activeSelf());
  h.Step(3);
  EXPECT_EQ(Era(), 2);
  EXPECT_EQ(Torches(), 2);
  EXPECT_TRUE(fire.isPlayEraAnimation);
  EXPECT_FALSE(fire.isFullEraItem);
  // The count is already the new one, but the need is still the old 20. The new need of 30 appears
  // when `CallEraChange` ends the animation and redraws.
  EXPECT_EQ(Gauge(fire).count->text(), "2/20");
  // Era 2 shows its decoration only once the show lets the bonfire redraw.
  EXPECT_TRUE(fire.eraObjectArr[0]->activeSelf());
  TapEraUp(fire);
  h.Step(3);
  EXPECT_EQ(Era(), 2);

  // A tap on the fire during the show only hides the dim.
  st.SetEraUpDim(true, false);
  sound->played.clear();
  fire.OnClickFire();
  EXPECT_FALSE(st.eraUpDim->gameObject().activeSelf());
  EXPECT_TRUE(sound->played.empty());

  fire.CallEraChange();
  EXPECT_FALSE(fire.isPlayEraAnimation);
  EXPECT_EQ(Gauge(fire).count->text(), "2/30");
  EXPECT_TRUE(fire.eraObjectArr[1]->activeSelf());
  EXPECT_FALSE(fire.eraObjectArr[0]->activeSelf());
}

TEST_F(BonfireTest, WithoutFullTorchesTheEraUpOnlyHidesTheDim) {
  SetEra(1, 0);
  // 19 is one torch short of the need of 20. The handler is called directly because a gauge that
  // is not full shows no button to press.
  stage().EraState->EraItemProperty.Value(19);
  InGameFire& fire = Fire();
  InGameStage& st = *village->curInGameStage;
  st.SetEraUpDim(true, false);
  fire.OnClickEraUp();
  h.Step(3);
  EXPECT_FALSE(st.eraUpDim->gameObject().activeSelf());
  EXPECT_EQ(Era(), 1);
  EXPECT_FALSE(Shown<PopupEraUpgradeStart>());
}

TEST_F(BonfireTest, TheFirstEraUpStartsTheEraTutorialOnceTheAnnouncementHid) {
  SetEra(1, 0);
  stage().EraState->EraItemProperty.Value(20);
  InGameFire& fire = Fire();
  TapEraUp(fire);
  h.Step(3);
  auto* popup = Shown<PopupEraUpgradeStart>();
  ASSERT_TRUE(popup);
  // The era has already changed here, but the tutorial has to wait: started now, it would run
  // underneath the announcement.
  EXPECT_TRUE(starts->started.empty());
  popup->Hide();
  h.StepSeconds(2);
  EXPECT_EQ(starts->started, std::vector<std::string>{"4"});
}

TEST_F(BonfireTest, ALaterEraUpHealsTheRestingHeroesOnceTheAnnouncementHid) {
  SetEra(2, 0);
  // Era 2 needs 30 torches, so this is exactly enough. The toast is the sign of the heal here; the
  // merge test follows a hero's health as well.
  stage().EraState->EraItemProperty.Value(30);
  InGameFire& fire = Fire();
  TapEraUp(fire);
  h.Step(3);
  auto* popup = Shown<PopupEraUpgradeStart>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(Era(), 3);
  popup->Hide();
  h.StepSeconds(1);
  EXPECT_EQ(ToastText(), SharedPopups::Text("str_era_firebuff"));
  EXPECT_TRUE(starts->started.empty());
}

TEST_F(BonfireTest, TheMergeHoldsEraRedrawsFadesTheDimWhenFullAndEndsWithTheHeal) {
  SetEra(1, 0);
  stage().EraState->EraItemProperty.Value(5);
  auto resting = Hero(10102, 2, 1000, 100);
  resting->SetRecovery(250);
  ASSERT_TRUE(resting->IsRecoveryNow.Value());
  InGameFire& fire = Fire();
  InGameStage& st = *village->curInGameStage;
  // The flag has to be raised before the torches change. It holds back the redraw, so the gauge
  // stays at 5/20 although 25 torches are already stored.
  fire.IsPlayMergeAnimation = true;
  stage().EraState->EraItemProperty.Value(25);
  // An era event meanwhile draws nothing.
  fire.OnChangeEra(1);
  EXPECT_EQ(Gauge(fire).count->text(), "5/20");

  int ended = 0;
  fire.PlayMergeAnimation([&ended] { ++ended; });
  // At 0.6 seconds the dim is up, because 25 torches fill the need of 20, but the end callback has
  // not run. By 1.2 seconds it has run and the flag is down, so redraws work again.
  h.StepSeconds(0.6);
  EXPECT_TRUE(st.eraUpDim->gameObject().activeSelf());
  EXPECT_EQ(ended, 0);
  h.StepSeconds(0.6);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(fire.IsPlayMergeAnimation);
  h.Step(2);
  EXPECT_EQ(ToastText(), SharedPopups::Text("str_era_firebuff"));
  // The heal comes after its toast, not with it, so the hero is still recovering while the text
  // shows.
  EXPECT_TRUE(resting->IsRecoveryNow.Value());
  // The toast goes by itself; then the resting hero is whole.
  h.StepSeconds(3);
  EXPECT_FLOAT_EQ(resting->CurHp, resting->stats.hp);
  EXPECT_EQ(Gauge(fire).count->text(), "25/20");
  // The extra seconds check that the end callback does not run a second time.
  h.StepSeconds(3);
  EXPECT_EQ(ended, 1);
}

TEST_F(BonfireTest, TheTutorialFillsTheGaugeAndGivesItBack) {
  SetEra(1, 4);
  InGameFire& fire = Fire();
  // The full gauge is display only: the 4 stored torches stay untouched, so switching off can
  // redraw 4/20 from them.
  fire.TutorialFireSet(true);
  EXPECT_EQ(Gauge(fire).count->text(), "1/1");
  EXPECT_FLOAT_EQ(Gauge(fire).slider->value(), 1);
  fire.TutorialFireSet(false);
  EXPECT_EQ(Gauge(fire).count->text(), "4/20");
  // Without a gauge nothing happens.
  InGameFire& bare = *BuildStage().ingameFire;
  bare.TutorialFireSet(true);
}

}  // namespace

namespace {

class EraPopupsTest : public BonfireTest {
 protected:
  // The popup arrives by callback, so the frames are stepped before the captured local goes out of
  // scope. The result is null if it has not opened by then, which is why callers assert it first.
  template <class T>
  T* Open() {
    T* opened = nullptr;
    root.UISystem().OpenUI<T>([&opened](T& popup) { opened = &popup; });
    h.Step(3);
    return opened;
  }
  // Stops at the end of a list that is too short, so a missing text shows up as a failed
  // comparison rather than an access out of range.
  std::vector<std::string> Lines(const std::vector<engine::Ref<engine::ui::Text>>& texts, size_t n) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < n && i < texts.size(); ++i) lines.push_back(texts[i]->text());
    return lines;
  }
};

TEST_F(EraPopupsTest, TheInformationShowsTheTorchesTheNextEraAndItsFiveBenefits) {
  Need(2, 10);
  SetEra(1, 7);
  auto eras = Kestovar::PlayerContext::Table<Kestovar::Era>();
  eras->GetData(2)->name("str_era_name_2");
  eras->GetData(2)->farm_bonus(250);
  auto* info = Open<PopupEraUpgradeInfo>();
  ASSERT_TRUE(info);
  info->Init();
  // This slider takes the plain torch numbers, 7 with a maximum of 10, unlike the bonfire gauge,
  // which holds a fraction.
  EXPECT_FLOAT_EQ(info->itemSlider->maxValue(), 10);
  EXPECT_FLOAT_EQ(info->itemSlider->value(), 7);
  EXPECT_EQ(info->itemSliderText->text(), "7/10");
  EXPECT_EQ(info->descText->text(),
            SharedPopups::Format("str_ear_upgrade_desc", SharedPopups::Text("str_era_name_2")));
  // At least six texts are required so that the loop below, which starts at index 5, has one
  // unused line to check.
  ASSERT_GE(info->benefitTextArr.size(), 6u);
  // No unit opens in era 2 and no farm level belongs to it: both lines say 0.
  EXPECT_EQ(Lines(info->benefitTextArr, 5),
            (std::vector<std::string>{
                SharedPopups::Format("str_era_benefit_1", 2), SharedPopups::Format("str_era_benefit_2", 0),
                SharedPopups::Format("str_era_benefit_3", 0), SharedPopups::Format("str_era_benefit_4", 0),
                SharedPopups::Format("str_era_benefit_6", 0)}));
  for (size_t i = 5; i < info->benefitTextArr.size(); ++i)
    EXPECT_FALSE(info->benefitTextArr[i]->gameObject().activeSelf());
}

TEST_F(EraPopupsTest, TheInformationInTheLastEraToastsAndCloses) {
  SetEra(5, 3);
  auto* info = Open<PopupEraUpgradeInfo>();
  ASSERT_TRUE(info);
  info->Init();
  // The popup closes itself in the last era; the test presses nothing and just gives it time to
  // go.
  h.StepSeconds(1);
  EXPECT_EQ(ToastText(), SharedPopups::Text("str_last_era_upgrade_toast"));
  EXPECT_FALSE(Shown<PopupEraUpgradeInfo>());
}

TEST_F(EraPopupsTest, TheShortcutClosesThePopup) {
  SetEra(1, 3);
  auto* info = Open<PopupEraUpgradeInfo>();
  ASSERT_TRUE(info);
  info->Init();
  info->shortCutBtn->onClick.Invoke();
  h.StepSeconds(1);
  EXPECT_FALSE(Shown<PopupEraUpgradeInfo>());
}

TEST_F(EraPopupsTest, TheAnnouncementNamesTheEraSwitchesTheVillageInItsShowAndHandsOverWhenClosed) {
  SetEra(1, 0);
  stage().EraState->EraItemProperty.Value(20);
  auto eras = Kestovar::PlayerContext::Table<Kestovar::Era>();
  eras->GetData(2)->name("str_era_name_2");
  InGameFire& fire = Fire();
  TapEraUp(fire);
  // A single frame shows the popup but stays ahead of the event in its show, so the old era's
  // decoration can still be checked below.
  h.Step(1);
  auto* popup = Shown<PopupEraUpgradeStart>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->titleText->text(),
            SharedPopups::Format("str_era_start", SharedPopups::Text("str_era_name_2")));
  // The announcement must list the same benefit lines as the HUD, so the expectation is taken from
  // there instead of being spelled out.
  EXPECT_EQ(Lines(popup->benefitText, 5), HUDUserInfoComponent::GetEraBenefitTexts(2));
  EXPECT_FALSE(popup->benefitText[5]->gameObject().activeSelf());
  EXPECT_TRUE(fire.eraObjectArr[0]->activeSelf());
  // The show's event turns the village, the bonfire's decorations with it.
  h.StepSeconds(PopupEraUpgradeStart::ShowLength);
  EXPECT_TRUE(fire.eraObjectArr[1]->activeSelf());
  // The decorations have turned, yet the bonfire still counts as animating: the flag falls when
  // the popup closes, not when the show ends.
  EXPECT_TRUE(fire.isPlayEraAnimation);
  // Without a top bar to fly to, the hand-over comes at once.
  popup->Hide();
  EXPECT_FALSE(fire.isPlayEraAnimation);
  // All 20 torches went into the era-up, so the count is 0 against the need of 30.
  EXPECT_EQ(Gauge(fire).count->text(), "0/30");
}

}  // namespace

namespace {

using ItemEraConditionTest = BonfireTest;

// Starting from 2 cleared quests, pass level 2 adds 3 for 5, level 3 is skipped because its count
// is negative, and level 4 adds 5 for 10. Level 9 also takes in row 5 for 17, and levels without a
// row add nothing.
TEST_F(ItemEraConditionTest, TheQuestCountAddsThePassLevelsFromTwoUpToThePlayersSkippingUncountedRows) {
  auto pass = [this](int level, int count) {
    auto row = std::make_shared<Kestovar::QuestPassData>();
    row->level(level);
    row->quest_count(count);
    AddRow<Kestovar::QuestPass>(row, std::to_string(level));
  };
  // The first level never counts; its 100 is large enough to stand out in any sum it slipped into.
  pass(1, 100);
  pass(2, 3);
  pass(3, -1);
  pass(4, 5);
  pass(5, 7);
  stage().EraState->QuestClearCount = 2;
  struct Case {
    int passLevel, count;
  } cases[] = {{0, 2}, {1, 2}, {2, 5}, {3, 5}, {4, 10}, {9, 17}};
  for (const Case& c : cases) {
    stage().EraState->PassLevel = c.passLevel;
    EXPECT_EQ(ItemEraCondition::QuestCount(), c.count) << c.passLevel;
  }
  auto go = engine::GameObject::CreateUI("Condition");
  auto& item = go->AddComponent<ItemEraCondition>();
  auto tick = engine::GameObject::Create("Check", &go->transform());
  item.checkObj = tick;
  // At pass level 0 the count is the cleared quests alone, so 1 leaves the tick off and 2 turns it
  // on. `SetQuest` is called again after the change because it is what updates the tick.
  stage().EraState->PassLevel = 0;
  stage().EraState->QuestClearCount = 1;
  item.SetQuest(nullptr);
  EXPECT_FALSE(tick->activeSelf());
  stage().EraState->QuestClearCount = 2;
  item.SetQuest(nullptr);
  EXPECT_TRUE(tick->activeSelf());
}

}  // namespace
