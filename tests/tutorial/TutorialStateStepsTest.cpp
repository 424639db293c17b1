/*
 * Checks tutorial steps that flip switches in the village, the HUD and the player's marks, and
 * what is put back when their map is skipped. Most tests run one step through Run, ask Finished
 * whether it is done and then read the switched state. Tests that depend on the order of steps
 * register a whole map instead, with a HoldStep at its end that keeps the map running during the
 * checks. Skip ends the map and brings on its undo, so anything a step left behind has to be read
 * before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "screens/BottomComponent.h"
#include "screens/BottomStageComponent.h"
#include "screens/HUDBottom.h"
#include "screens/HudRight.h"
#include "tests/tutorial/SceneStepBed.h"
#include "tutorial/TutorialEntitiyFireInit.h"
#include "tutorial/TutorialEntitiyOffTree.h"
#include "tutorial/TutorialEntitiySaveScenario.h"
#include "tutorial/TutorialEntityBeggarOff.h"
#include "tutorial/TutorialEntityBeggarSpawn.h"
#include "tutorial/TutorialEntityBottonBtnUnLock.h"
#include "tutorial/TutorialEntityCheckBtnState.h"
#include "tutorial/TutorialEntityEndFacilityBeggarOn.h"
#include "tutorial/TutorialEntityFirstTutorialSet.h"
#include "tutorial/TutorialEntityFloatingUI.h"
#include "tutorial/TutorialEntityGenericDust.h"
#include "tutorial/TutorialEntityHUDAniController.h"
#include "tutorial/TutorialEntityIndividualFloatingUI.h"
#include "tutorial/TutorialEntityLockFree.h"
#include "tutorial/TutorialEntityNewBeggar.h"
#include "tutorial/TutorialEntityObjectActive.h"
#include "tutorial/TutorialEntityPlaySpeed.h"
#include "tutorial/TutorialEntitySavePoint.h"
#include "tutorial/TutorialEntitySetFreeBooster.h"
#include "tutorial/TutorialEntitySetShopTutorial.h"
#include "tutorial/TutorialEntityTimeScale.h"
#include "tutorial/TutorialEntityUnLockBtn.h"
#include "tutorial/TutorialEntityUnlockFarmBooster.h"
#include "tutorial/TutorialEntityUnlockSubjugation.h"
#include "tutorial/TutorialEntityWaitUnitMove.h"
#include "tutorial/TutorialEntityWakeUpFacility.h"
#include "tutorial/TutorialPlaySound.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/InGameBarracks.h"
#include "village/InGameBeggar.h"
#include "village/InGameFire.h"
#include "village/InGameFireUI.h"
#include "village/InGameProgress.h"
#include "village/InGameStoreMoneyRoot.h"
#include "village/PopupBarracksUpgrade.h"
#include "village/PopupFarmBooster.h"

// The steps that switch the village, the HUD and the player's marks, and what a skipped map puts back.

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;

class TutorialStateStepsTest : public SceneStepBed {
 protected:
  TutorialStateStepsTest() {
    OpenFloors(2);
    SetEra(1, 4);
  }
  // Both flags are static and would carry over into the next test if a failed assertion ended this
  // one before a skip cleared them.
  ~TutorialStateStepsTest() override {
    PopupFarmBooster::TutorialBooster = false;
    ShopHeroGachaComponent::TutorialMode = false;
  }
  InGameStage& Village() {
    InGameStage& st = LaidOutStage();
    h.Step(2);
    return st;
  }
  // Whether every open barracks shows its hiding parts and its forest.
  bool BarracksHidden(InGameStage& st) {
    // Only the forest is read, and one active forest is enough for false. Floors without a forest
    // object are passed over; if none is left to judge, the answer is false as well, so true needs
    // at least one floor that is really hidden.
    bool any = false;
    for (const auto& ref : st.barracksArr) {
      InGameBarracks* floor = ref.get();
      if (!floor || !floor->forestObj) continue;
      any = true;
      if (floor->forestObj->activeSelf()) return false;
    }
    return any;
  }
  // The text tells which mode the fire is in: 1/1 under the first tutorial's set-up, 4/20 in the
  // ordinary state of this fixture.
  std::string FireCount(InGameStage& st) { return st.ingameFire->progressUI->count->text(); }
  bool DimOpaque(InGameStage& st) {
    // Needs the object switched on and an alpha of exactly 1, so a dim that is still fading does
    // not count.
    engine::SpriteRenderer* dim = st.eraUpDim.get();
    return dim && dim->gameObject().activeSelf() && dim->color.a == 1;
  }
  // Skips the current map, undo included, and calls InitTuto so that another Run can follow in the
  // same test. State that the skip takes back must be checked before this call.
  void NextRun() {
    Skip();
    root.TutorialSystem().InitTuto("2");
  }
};

// ---- the first tutorial's set-up

TEST_F(TutorialStateStepsTest, TheFirstSetUpSwitchesTheVillageInOneCall) {
  InGameStage& st = Village();
  HUDBottom* bottom = Load<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  // The counters show units over this limit, so 20 here gives the 0/20 and 3/20 expected below.
  stage().MAX_UNIT = 20;
  root.GameNotification().Create();
  auto* farm = root.GameNotification().GetData(NotificationCategory::Farm, -1, -1);
  ASSERT_NE(farm, nullptr);
  // Turned on by hand first, so that finding it off later is the step's doing.
  farm->on.Value(true);
  auto counters = engine::GameObject::CreateUI("Counters", &h.Find("UIRoot")->transform());
  auto& click =
      engine::GameObject::CreateUI("Click", &counters->transform())->AddComponent<engine::ui::Text>();
  auto& press =
      engine::GameObject::CreateUI("Press", &counters->transform())->AddComponent<engine::ui::Text>();
  auto* step = Run<TutorialEntityFirstTutorialSet>([&](TutorialMapBuilder&, auto& s) {
    s.clickCountDownText = &click;
    s.pressCountDownText = &press;
  });
  EXPECT_EQ(step, nullptr) << "done and gone";
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(BarracksHidden(st));
  EXPECT_TRUE(InGameAllUnitBuyUI::TutorialPrice);
  EXPECT_FALSE(bottom->stageBtn->btn->interactable()) << "the stage tab locked";
  EXPECT_EQ(click.text(), "0/20");
  EXPECT_EQ(press.text(), "0/20");
  EXPECT_EQ(FireCount(st), "1/1");
  EXPECT_TRUE(DimOpaque(st));
  EXPECT_FALSE(farm->on.Value()) << "the farm's red dot off";

  // The counters follow UnitList itself: three added units bring both texts to 3/20 without the
  // game being stepped in between.
  for (int i = 0; i < 3; ++i) stage().UnitList.Add(std::make_shared<UnitData>(1101, 1, i));
  EXPECT_EQ(click.text(), "3/20");
  EXPECT_EQ(press.text(), "3/20");

  Skip();
  ASSERT_EQ(MapObject(), nullptr);
  // A handler still attached to the list would turn both texts to 4/20 here.
  stage().UnitList.Add(std::make_shared<UnitData>(1101, 1, 9));
  EXPECT_EQ(click.text(), "3/20") << "the counters end with the map";
  EXPECT_EQ(press.text(), "3/20");
}

TEST_F(TutorialStateStepsTest, ASkippedFirstTutorialLeavesNoSwitchOn) {
  InGameStage& st = Village();
  ASSERT_NE(Load<HUDBottom>(), nullptr);
  // Shown beforehand so that the skip has something to hide; the last check expects tutoRoot to be
  // inactive.
  st.SetVisibleTuto(true);
  Run<TutorialEntityFirstTutorialSet>();
  ASSERT_TRUE(BarracksHidden(st));
  // No later step has run to switch anything back, so the skip alone has to restore the price
  // flag, the barracks, the fire, the dim and the tutorial objects.
  Skip();
  EXPECT_FALSE(InGameAllUnitBuyUI::TutorialPrice);
  EXPECT_FALSE(BarracksHidden(st));
  EXPECT_EQ(FireCount(st), "4/20");
  EXPECT_FALSE(st.eraUpDim->gameObject().activeSelf());
  EXPECT_FALSE(st.tutoRoot->activeSelf());
}

TEST_F(TutorialStateStepsTest, TheStepsThatSwitchBackClearWhatTheSkipWouldUndo) {
  // Each later step puts one switch back itself; a skip afterwards must not switch it again.
  InGameStage& st = Village();
  ASSERT_NE(Load<HUDBottom>(), nullptr);
  Kestovar::TutorialMapBuilder::Register(h.catalog(), "Tutorial_2", 2, [](TutorialMapBuilder& map) {
    map.AddStep<TutorialEntityFirstTutorialSet>("Set");
    map.AddStep<TutorialEntityWaitUnitMove>("Move");
    map.AddStep<TutorialEntitiyFireInit>("Fire");
    map.AddStep<TutorialEntityWakeUpFacility>("Wake");
    map.AddStep<TutorialEntitiyOffTree>("Tree");
    // Holds the map open after the other steps are done, so that the skip below meets a map that
    // is still running.
    map.AddStep<HoldStep>("After");
  });
  root.TutorialSystem().StartTutorial("2");
  h.Step(8);
  ASSERT_TRUE(Finished());
  EXPECT_FALSE(InGameAllUnitBuyUI::TutorialPrice);
  EXPECT_FALSE(BarracksHidden(st));
  EXPECT_EQ(sound->played.back(), "effect_vorel_big_clear");
  EXPECT_EQ(FireCount(st), "4/20");
  // Switched on again by the game itself after the steps: the skip leaves them so.
  InGameAllUnitBuyUI::TutorialPrice = true;
  st.ingameFire->TutorialFireSet(true);
  st.TutorialHide(true);
  st.SetVisibleTuto(true);
  // An undo left behind by one of the steps would show here: the price flag cleared, the fire back
  // at 4/20, the forests active or tutoRoot hidden.
  Skip();
  EXPECT_TRUE(InGameAllUnitBuyUI::TutorialPrice);
  EXPECT_EQ(FireCount(st), "1/1");
  EXPECT_TRUE(BarracksHidden(st));
  EXPECT_TRUE(st.tutoRoot->activeSelf());
}

// Notes whether the step had ended when its object went away.
class EndWatcher : public engine::Component {
 public:
  void OnDisable() override {
    // A reference that no longer yields a step adds no entry, so the list also shows whether the
    // step still existed when the object was hidden.
    if (TutorialEntity* s = step.get()) completeAtHide.push_back(s->Complete);
  }
  engine::Ref<TutorialEntity> step;
  std::vector<bool> completeAtHide;
};

TEST_F(TutorialStateStepsTest, TheTreeStepEndsBeforeItHidesTheTutorialObjects) {
  InGameStage& st = Village();
  st.SetVisibleTuto(true);
  // Placed on tutoRoot itself, so that hiding it calls OnDisable at the very moment when Complete
  // has to be read.
  auto& watcher = st.tutoRoot->AddComponent<EndWatcher>();
  Kestovar::TutorialMapBuilder::Register(h.catalog(), "Tutorial_2", 2, [&](TutorialMapBuilder& map) {
    watcher.step = &map.AddStep<TutorialEntitiyOffTree>("Step");
    map.AddStep<HoldStep>("After");
  });
  root.TutorialSystem().StartTutorial("2");
  h.Step();
  EXPECT_FALSE(st.tutoRoot->activeSelf());
  // One entry that is true means hidden once, with the step already complete. A step that hid the
  // objects first and ended afterwards would leave false.
  EXPECT_EQ(watcher.completeAtHide, std::vector<bool>{true});
}

// ---- switches that end at once

TEST_F(TutorialStateStepsTest, TheShopTabOfTheUnlockStepIsTheSubjugationTab) {
  HUDBottom* bottom = Load<HUDBottom>();
  ASSERT_NE(bottom, nullptr);
  using Type = TutorialEntityBottonBtnUnLock::BottomBtnType;
  struct Case {
    Type type;
    BottomComponent* button;
  };
  const Case cases[] = {{Type::Farm, bottom->farmBtn.get()},
                        {Type::Hero, bottom->heroBtn.get()},
                        {Type::Shop, bottom->shopBtn.get()},
                        {Type::Stage, bottom->stageBtn.get()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // All four tabs are locked at the start of each round, so a tab found open was opened by this
    // step and not by the round before.
    for (const auto& other : cases) other.button->Lock();
    const Type type = c.type;
    Run<TutorialEntityBottonBtnUnLock>([type](TutorialMapBuilder&, auto& s) { s.type = type; });
    EXPECT_TRUE(Finished());
    // Exactly one tab may be open: for Type::Farm that is farmBtn, with the other three still
    // locked. This also catches a type that opens the wrong tab.
    for (const auto& other : cases) EXPECT_EQ(other.button->btn->interactable(), other.button == c.button);
    NextRun();
  }
}

TEST_F(TutorialStateStepsTest, ObjectSwitchesAndTheSoundEndAtOnce) {
  auto lock = engine::GameObject::Create("Lock");
  auto thing = engine::GameObject::Create("Thing");
  // Off beforehand, so that finding it active later is the step's doing.
  thing->SetActive(false);
  Run<TutorialEntityLockFree>([&](TutorialMapBuilder&, auto& s) {
    s.on = false;
    s.Lock = lock.get();
  });
  EXPECT_TRUE(Finished());
  EXPECT_FALSE(lock->activeSelf());
  NextRun();
  Run<TutorialEntityObjectActive>([&](TutorialMapBuilder&, auto& s) {
    s.obj = thing.get();
    s.active = true;
  });
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(thing->activeSelf());
  NextRun();
  Run<TutorialPlaySound>([](TutorialMapBuilder&, auto& s) { s.soundKey = "effect_tuto"; });
  EXPECT_TRUE(Finished());
  EXPECT_EQ(sound->played.back(), "effect_tuto");
  NextRun();
  // Without the pager these only end.
  Run<TutorialEntityUnlockSubjugation>();
  EXPECT_TRUE(Finished());
  NextRun();
  Run<TutorialEntityUnlockFarmBooster>();
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialStateStepsTest, OneFloatingContainerGoesAndFacilityAddTouchesNone) {
  Village();
  engine::GameObject* progress = nullptr;
  engine::GameObject* store = nullptr;
  ui().LoadFloatingUI<InGameProgress>(
      [&](InGameProgress& w) { progress = &w.transform().parent()->gameObject(); });
  ui().LoadFloatingUI<InGameStoreMoneyRoot>(
      [&](InGameStoreMoneyRoot& w) { store = &w.transform().parent()->gameObject(); });
  // The widgets arrive through callbacks, so both containers are known only once both pointers are
  // set.
  ASSERT_TRUE(h.StepUntil([&] { return progress && store; }, 2));
  using Type = TutorialEntityIndividualFloatingUI::FloatingUIType;
  // Runs while both containers are still active, so that hiding either of them by mistake would
  // show.
  Run<TutorialEntityIndividualFloatingUI>(
      [](TutorialMapBuilder&, auto& s) { s.floatingUIType = Type::FacilityAdd; });
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(progress->activeSelf());
  EXPECT_TRUE(store->activeSelf());
  NextRun();
  // The progress container has to stay active here, which shows that the step acts on one kind and
  // not on the whole floating group.
  Run<TutorialEntityIndividualFloatingUI>(
      [](TutorialMapBuilder&, auto& s) { s.floatingUIType = Type::StoreMoney; });
  EXPECT_TRUE(progress->activeSelf());
  EXPECT_FALSE(store->activeSelf());
}

TEST_F(TutorialStateStepsTest, TheHudAndFloatingSwitchesSlideAndHideTheirGroups) {
  Village();
  ASSERT_NE(Load<HudRight>(), nullptr);
  for (bool show : {false, true}) {
    SCOPED_TRACE(show);
    Run<TutorialEntityHUDAniController>([show](TutorialMapBuilder&, auto& s) {
      s.show = show;
      s.type = Kestovar::UIBase::HUDType::All;
    });
    EXPECT_TRUE(Finished());
    // The answer for All has to match the value just given: false after hiding, true after
    // showing.
    EXPECT_EQ(ui().IsScreenAction(Kestovar::UIBase::HUDType::All), show);
    NextRun();
  }

  engine::GameObject* progress = nullptr;
  ui().LoadFloatingUI<InGameProgress>(
      [&](InGameProgress& w) { progress = &w.transform().parent()->gameObject(); });
  ASSERT_TRUE(h.StepUntil([&] { return progress != nullptr; }, 2));
  // This step is given no kind, unlike the individual one: On = false alone has to hide the
  // container.
  Run<TutorialEntityFloatingUI>([](TutorialMapBuilder&, auto& s) { s.On = false; });
  EXPECT_TRUE(Finished());
  EXPECT_FALSE(progress->activeSelf());
}

TEST_F(TutorialStateStepsTest, TheFreeBoosterOffPutsAHeldPopupBackToItsOwnTextAndAway) {
  // Only this key is given a text. None is set for str_free, and the checks below expect that bare
  // key as the button's label.
  Text("str_booster_btn", "+{0} min");
  // Switched on by an earlier map.
  PopupFarmBooster::TutorialBooster = true;
  PopupFarmBooster& booster = Open<PopupFarmBooster>([](PopupFarmBooster& p) { p.Init(); });
  ASSERT_TRUE(booster.adsBtnText);
  EXPECT_EQ(booster.adsBtnText->text(), "str_free");
  Run<TutorialEntitySetFreeBooster>([](TutorialMapBuilder&, auto& s) { s.startTutorial = false; });
  EXPECT_TRUE(Finished());
  EXPECT_FALSE(PopupFarmBooster::TutorialBooster);
  EXPECT_NE(booster.adsBtnText->text(), "str_free");
  // Any phase but Shown passes, so a popup that is still closing counts as put away.
  EXPECT_NE(booster.showPhase(), Kestovar::UIBase::ShowPhase::Shown);
}

TEST_F(TutorialStateStepsTest, ASkipEndsTheFreeBoosterAndTheGachaTutorial) {
  Run<TutorialEntitySetFreeBooster>([](TutorialMapBuilder&, auto& s) { s.startTutorial = true; });
  EXPECT_TRUE(PopupFarmBooster::TutorialBooster);
  // NextRun serves as the skip under test: the flag must be off again before the second step
  // starts, which keeps the two flags apart.
  NextRun();
  EXPECT_FALSE(PopupFarmBooster::TutorialBooster);
  Run<TutorialEntitySetShopTutorial>();
  EXPECT_TRUE(ShopHeroGachaComponent::TutorialMode);
  NextRun();
  EXPECT_FALSE(ShopHeroGachaComponent::TutorialMode);
}

TEST_F(TutorialStateStepsTest, TheShopTutorialBringsInTheShopAndPiggyButtonsWithoutTheirFirstChild) {
  HudRight* right = Load<HudRight>();
  ASSERT_NE(right, nullptr);
  // Both buttons are switched off by hand, so that finding them active later is the step's doing.
  for (auto* button : {right->shopBtn.get(), right->piggyBtn.get()}) {
    ASSERT_NE(button, nullptr);
    button->gameObject().SetActive(false);
  }
  Run<TutorialEntitySetShopTutorial>();
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(ShopHeroGachaComponent::TutorialMode);
  for (auto* button : {right->shopBtn.get(), right->piggyBtn.get()}) {
    EXPECT_TRUE(button->gameObject().activeSelf());
    // A button without children has no first child to check, and GetChild(0) would have nothing to
    // give.
    if (button->transform().childCount() > 0)
      EXPECT_FALSE(button->transform().GetChild(0)->gameObject().activeSelf());
  }
}

TEST_F(TutorialStateStepsTest, TheCardModeStepAndItsSkip) {
  Village();
  PopupBarracksUpgrade& panel = Open<PopupBarracksUpgrade>([](PopupBarracksUpgrade& p) { p.Init(); });
  // Locked cards are passed over. With no unlocked card at all the answer is false for either
  // mode, so both checks below rest on at least one real card.
  auto allInMode = [&](bool on) {
    bool any = false;
    for (const auto& card : panel.cardList)
      if (card && !card->IsLock()) {
        any = true;
        if (card->isTutorialMode != on) return false;
      }
    return any;
  };
  Run<TutorialEntityCheckBtnState>([](TutorialMapBuilder&, auto& s) { s.tutoModeOn = true; });
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(allInMode(true));
  // Nothing else has switched the mode back by now, so the skip has to do it on the cards of the
  // popup that is still open.
  Skip();
  EXPECT_TRUE(allInMode(false));
}

TEST_F(TutorialStateStepsTest, TheWalkerStepTakesTheFirstWalkerOffOnce) {
  Village();
  int ended = 0;
  // The callback is hung on the walker as it is created, so ended counts every OnEnd it raises.
  village->CreateProduct(1101, 1, [&](InGameBeggar* w) { w->OnEnd.push_back([&] { ++ended; }); });
  // The walker is not taken for granted after CreateProduct: without an active one the step would
  // only end, as in the last part of this test.
  ASSERT_TRUE(h.StepUntil([&] { return village->GetActiveProduct(0) != nullptr; }, 2));
  Run<TutorialEntityBeggarOff>();
  EXPECT_TRUE(Finished());
  EXPECT_EQ(ended, 1);
  // The game runs on to show that the walker is not ended a second time, which would raise the
  // count to 2.
  h.Step(2);
  EXPECT_EQ(ended, 1);
  NextRun();
  // None left: the step only ends.
  Run<TutorialEntityBeggarOff>();
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialStateStepsTest, TheStepsThatOnlyEnd) {
  // Each run is wrapped in a function because the step types are template arguments, which a loop
  // cannot go through as values.
  const std::vector<std::function<void()>> runs = {
      [&] { Run<TutorialEntityGenericDust>(); },
      [&] { Run<TutorialEntityNewBeggar>(); },
      [&] { Run<TutorialEntityBeggarSpawn>([](TutorialMapBuilder&, auto& s) { s.idx = 3; }); },
      [&] { Run<TutorialEntityEndFacilityBeggarOn>([](TutorialMapBuilder&, auto& s) { s.isOn = true; }); },
      [&] { Run<TutorialEntityPlaySpeed>([](TutorialMapBuilder&, auto& s) { s.gameSpeedMulitiValue = 3; }); },
      [&] { Run<TutorialEntityUnLockBtn>(); },
  };
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    runs[i]();
    EXPECT_TRUE(Finished());
    // This matters most for TutorialEntityPlaySpeed: it is given 3, and the game must still run at
    // scale 1.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    NextRun();
  }
}

TEST_F(TutorialStateStepsTest, ATimeScaleStepBackToTheStartingScaleLeavesNothingToUndo) {
  Kestovar::TutorialMapBuilder::Register(h.catalog(), "Tutorial_2", 2, [](TutorialMapBuilder& map) {
    // The scale goes from 1 to 0.5 and back to 1, and the second step has to drop the undo that
    // the first one made necessary.
    map.AddStep<TutorialEntityTimeScale>("Slow").gameSpeedValue = 0.5f;
    map.AddStep<TutorialEntityTimeScale>("Back").gameSpeedValue = 1;
    map.AddStep<HoldStep>("After");
  });
  root.TutorialSystem().StartTutorial("2");
  h.Step(4);
  ASSERT_TRUE(Finished());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Set by the game after the map went back to speed: the skip keeps it.
  engine::Time::timeScale(2);
  Skip();
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
}

// ---- marks

TEST_F(TutorialStateStepsTest, ASavePointIsAddedOnceAndAsksForASave) {
  // The start of a map saves the cleared list itself: the steps run after a holding one.
  Kestovar::TutorialMapBuilder::Register(h.catalog(), "Tutorial_2", 2, [](TutorialMapBuilder& map) {
    map.AddStep<HoldStep>("Before");
    // Both steps carry the same number and code and so stand for one mark, tutorial_1_a. The
    // second finds it already in the list.
    for (const char* name : {"First", "Again"}) {
      auto& mark = map.AddStep<TutorialEntitySavePoint>(name);
      mark.tutorialNum = 1;
      mark.pointCode = "a";
    }
    map.AddStep<HoldStep>("After");
  });
  root.TutorialSystem().StartTutorial("2");
  h.Step();
  // Cleared while the Before step holds the map, so that the save made at the start cannot be
  // taken for one that the mark asked for.
  user().saving = false;
  // The HoldStep found first is Before, which was added ahead of After; ending it lets the map go
  // on to the marks.
  MapObject()->GetComponentInChildren<HoldStep>(true)->Done();
  h.Step(2);
  EXPECT_TRUE(user().saving) << "an added mark asks for a save";
  // Cleared again, so that a request seen after the second mark could only come from that mark.
  user().saving = false;
  h.Step(2);
  ASSERT_TRUE(Finished());
  EXPECT_FALSE(user().saving) << "a mark already there needs none";
  EXPECT_EQ(std::count(user().Tutorial.begin(), user().Tutorial.end(), "tutorial_1_a"), 1);
  // The mark steps have to be gone from the map as well, while the map itself stays up on its
  // After step.
  EXPECT_EQ(MapObject()->GetComponentInChildren<TutorialEntitySavePoint>(true), nullptr);
}

TEST_F(TutorialStateStepsTest, AScenarioMarkSetsItsPreferenceToOne) {
  Run<TutorialEntitiySaveScenario>([](TutorialMapBuilder&, auto& s) { s.key = "k"; });
  EXPECT_TRUE(Finished());
  // The default of 0 tells a key that was never written from the 1 that the step has to store.
  EXPECT_EQ(engine::Preferences::GetInt("k", 0), 1);
}

}  // namespace
}  // namespace tuttest
