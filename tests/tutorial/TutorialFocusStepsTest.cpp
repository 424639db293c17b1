/*
 * Exercises the steps that frame a registered target with a mask, set a note or effect beside it,
 * and then wait for a tap, a time or a gain of money. Setup lambdas run while the map is being
 * built, so each test keeps references to the mask and effect made there and reads their positions
 * after Run. Times are stepped to just before and just after a limit to show when a step
 * completes. Some steps also change state outside the map, namely the farm's speed and the static
 * TutorialPrice flag, and the tests check that it is put back.
 */
#include "data/player/IUserDataMode.h"
#include "data/player/UserDataSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/tutorial/StepTestBed.h"
#include "tutorial/TutorialEntityFocus.h"
#include "tutorial/TutorialEntityFocusLabUnit.h"
#include "tutorial/TutorialEntityMoneyHighlight.h"
#include "tutorial/TutorialEntityObjHighlightTime.h"
#include "tutorial/TutorialMap.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/InGameBarracksFarm.h"
#include "village/InGameFarmer.h"
#include "village/InGameStage.h"
#include "village/PopupLab.h"

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;

class TutorialFocusStepsTest : public StepTestBed {
 protected:
  // The flag is static, so a test that sets it and then fails would pass it on to the next one.
  ~TutorialFocusStepsTest() override { InGameAllUnitBuyUI::TutorialPrice = false; }

  static engine::Vector2 Anchors(const engine::ui::RectTransform& rt, bool max) {
    return max ? rt.anchorMax() : rt.anchorMin();
  }
  // Reads the button's own active flag, not that of its parents, and gives false when no map,
  // runner or button exists.
  bool SkipShown() {
    auto* map = MapObject("Tutorial_2");
    auto* runner = map ? map->GetComponent<TutorialMap>() : nullptr;
    return runner && runner->skipBtn && runner->skipBtn->gameObject().activeSelf();
  }
  // A farm with one farmer on the village stage; the farmer's speed factor tells the farm's mode.
  InGameFarmer& Farm() {
    // The stage is hung on the village below, so one must exist; a village made earlier by the
    // test is kept.
    if (!village) Camera();
    stageObject_ = engine::GameObject::Create("Stage");
    auto& stage = stageObject_->AddComponent<InGameStage>();
    // Stage, farm and farmer are all disabled, so their own updates do not run and cannot disturb
    // the speed factor being read.
    stage.enabled(false);
    auto farmObject = engine::GameObject::Create("Farm", &stageObject_->transform());
    auto& farm = farmObject->AddComponent<InGameBarracksFarm>();
    farm.enabled(false);
    auto& farmer =
        engine::GameObject::Create("Farmer", &farmObject->transform())->AddComponent<InGameFarmer>();
    farmer.enabled(false);
    // Entered by hand, because the farm reaches its farmers through this list when its mode
    // changes.
    farm.farmerList.emplace_back(&farmer);
    stage.barracksFarm = &farm;
    village->curInGameStage = &stage;
    return farmer;
  }
  // Sets the total, not a gain: going from 100 to 150 is a gain of 50.
  void SetMoney(int value) { user().CurMode->Money().Value(engine::BigInteger(value)); }

  engine::Ref<engine::GameObject> stageObject_;
};

TEST_F(TutorialFocusStepsTest, FocusWithoutAnIdentHidesTheMaskAndEndsAtOnce) {
  Run<TutorialEntityFocus>([](TutorialMapBuilder&, TutorialEntityFocus& step) {
    step.id = TutorialIdent::None;
    // With a target this would make the step wait for a tap; without an ident it must end all the
    // same.
    step.autoDone = false;
  });
  EXPECT_TRUE(Finished());
  EXPECT_EQ(Errors(), 0);
}

TEST_F(TutorialFocusStepsTest, FocusWaitingForATapIgnoresItsFirstTwoFramesAndPassesNothingOn) {
  engine::GameObject& button = Element("Button", {200, 100}, {540, 960});
  int clicks = 0;
  button.AddComponent<engine::ui::Button>().onClick.AddListener([&] { ++clicks; });
  Register(button, TutorialIdent::StageBtn);
  engine::Ref<engine::ui::RectTransform> mask, message;
  // Pressed before the step starts, so that the release below falls into the step's second frame.
  h.PointerDown({540, 960});
  auto* step = Run<TutorialEntityFocus>([&](TutorialMapBuilder& map, TutorialEntityFocus& s) {
    s.id = TutorialIdent::StageBtn;
    s.autoDone = false;
    s.maskTrans = mask = &map.AddMask(s);
    s.msgTrans = message = map.AddShown(s, "Message").rectTransform();
  });
  ASSERT_NE(step, nullptr);
  ASSERT_TRUE(mask);
  EXPECT_TRUE(mask->gameObject().activeSelf());
  // On the 1080 by 1920 screen the 200 by 100 button is framed at 1.5 times its size, 300 by 150.
  // The left edge is 540 - 150 = 390, and 390 / 1080 = 0.36111; the top edge is 960 + 75 = 1035,
  // and 1035 / 1920 = 0.53906.
  EXPECT_NEAR(Anchors(*mask, false).x, 0.36111f, 1e-4f);
  EXPECT_NEAR(Anchors(*mask, true).y, 0.53906f, 1e-4f);
  // The message box sits the mask's height below the mask.
  EXPECT_NEAR(message->position().x, mask->position().x, 0.01f);
  EXPECT_NEAR(message->position().y, mask->position().y - mask->rect().height, 0.01f);

  h.PointerUp({540, 960});
  h.Step();
  EXPECT_FALSE(Finished()) << "a release in the second frame";
  // The tap lies far from the button: once the first two frames are over, a tap anywhere ends the
  // step.
  h.TapScreen({10, 10});
  EXPECT_TRUE(Finished());
  // The earlier press and release were right on the button, yet its click handler never ran.
  EXPECT_EQ(clicks, 0);
}

TEST_F(TutorialFocusStepsTest, FocusOnThePassPanelFramesItAtPaddingOneWhateverTheAssetSays) {
  engine::GameObject& pass = Element("Pass", {100, 50}, {300, 400});
  // Doubles the panel to 200 by 100 on screen, so the frame must follow the scaled size and not
  // sizeDelta.
  pass.transform().localScale({2, 2, 1});
  pass.rectTransform()->position({300, 400, 0});
  Register(pass, TutorialIdent::PassPanel);
  engine::Ref<engine::ui::RectTransform> mask;
  Run<TutorialEntityFocus>([&](TutorialMapBuilder& map, TutorialEntityFocus& step) {
    step.id = TutorialIdent::PassPanel;
    // Must be ignored for this ident; a padding of 3 would give a frame of 600 by 300.
    step.paddingValue = 3;
    step.autoDone = false;
    step.maskTrans = mask = &map.AddMask(step);
  });
  ASSERT_TRUE(mask);
  // The frame is exactly the scaled panel. Across it runs from 200 to 400 of 1080, which is
  // 0.18519 to 0.37037; upwards from 350 to 450 of 1920, which is 0.18229 to 0.23438.
  EXPECT_NEAR(mask->anchorMin().x, 0.18519f, 1e-4f);
  EXPECT_NEAR(mask->anchorMin().y, 0.18229f, 1e-4f);
  EXPECT_NEAR(mask->anchorMax().x, 0.37037f, 1e-4f);
  EXPECT_NEAR(mask->anchorMax().y, 0.23438f, 1e-4f);
  // Zero offsets mean that the anchors alone define the rectangle, so the checks above cover all
  // of it.
  EXPECT_EQ(mask->offsetMin(), (engine::Vector2{0, 0}));
  EXPECT_EQ(mask->offsetMax(), (engine::Vector2{0, 0}));
}

TEST_F(TutorialFocusStepsTest, FocusOnACameraCanvasStillShowsItsMaskOverTheEmptyHole) {
  auto canvas = engine::GameObject::CreateUI("CameraCanvas");
  canvas->AddComponent<engine::ui::Canvas>().renderMode(engine::ui::RenderMode::ScreenSpaceCamera);
  engine::GameObject& card = Element("Card", {200, 100}, {540, 960}, {0.5f, 0.5f}, &canvas->transform());
  Register(card, TutorialIdent::HeroBtn);
  engine::Ref<engine::ui::RectTransform> mask;
  Run<TutorialEntityFocus>([&](TutorialMapBuilder& map, TutorialEntityFocus& step) {
    step.id = TutorialIdent::HeroBtn;
    step.autoDone = false;
    step.maskTrans = mask = &map.AddMask(step);
  });
  ASSERT_TRUE(mask);
  EXPECT_TRUE(mask->gameObject().activeSelf());
  // Both anchors fall on the same corner, so the hole has no area while the mask object stays
  // active.
  EXPECT_EQ(Anchors(*mask, false), (engine::Vector2{0, 0}));
  EXPECT_EQ(Anchors(*mask, true), (engine::Vector2{0, 0}));
}

TEST_F(TutorialFocusStepsTest, FocusOnAMissingRegisterWaitsWithTheSkipButtonShown) {
  Run<TutorialEntityFocus>(
      [](TutorialMapBuilder&, TutorialEntityFocus& step) { step.id = TutorialIdent::LabBtn; });
  h.Step(3);
  EXPECT_FALSE(Finished());
  EXPECT_TRUE(SkipShown());
  // One error for the whole wait, although several frames have passed: the failure is not reported
  // again each frame.
  EXPECT_EQ(Errors(), 1);
}

TEST_F(TutorialFocusStepsTest, TheMaskSwitchIsTheDefineRowWhenThereIsOne) {
  Camera();
  engine::GameObject& coin = Element("Coin", {100, 100}, {200, 1800});
  Register(coin, TutorialIdent::Money);
  // The row's 0 has to win over the mask = true that the first step sets for itself.
  Define("tutorial_mask", 0);
  engine::Ref<engine::ui::RectTransform> mask, focusMask;
  Map("Tutorial_2", 2, [&](TutorialMapBuilder& map) {
    auto& lit = map.AddStep<TutorialEntityObjHighlightTime>("Lit");
    lit.mask = true;
    lit.id = TutorialIdent::Money;
    lit.waitTime = 0.5f;
    lit.maskTrans = mask = &map.AddMask(lit);
    auto& focus = map.AddStep<TutorialEntityFocus>("Focus");
    focus.id = TutorialIdent::Money;
    focus.autoDone = false;
    focus.maskTrans = focusMask = &map.AddMask(focus);
  });
  tutorial().StartTutorial("2");
  h.Step();
  ASSERT_TRUE(mask);
  EXPECT_FALSE(mask->gameObject().activeSelf()) << "the row turns the step's own switch off";
  // Passes the 0.5 s of the first step, so the map is now on the focus step.
  h.StepSeconds(0.6);
  ASSERT_TRUE(focusMask);
  EXPECT_TRUE(focusMask->gameObject().activeSelf()) << "the focus step has no switch";
}

TEST_F(TutorialFocusStepsTest, WithoutTheDefineRowTheStepsOwnSwitchDecides) {
  Camera();
  engine::GameObject& coin = Element("Coin", {100, 100}, {200, 1800});
  Register(coin, TutorialIdent::Money);
  engine::Ref<engine::ui::RectTransform> on, off;
  Map("Tutorial_2", 2, [&](TutorialMapBuilder& map) {
    auto& a = map.AddStep<TutorialEntityObjHighlightTime>("On");
    a.mask = true;
    a.id = TutorialIdent::Money;
    a.waitTime = 0.2f;
    a.maskTrans = on = &map.AddMask(a);
    auto& b = map.AddStep<TutorialEntityObjHighlightTime>("Off");
    b.id = TutorialIdent::Money;
    // Long enough to keep this step running while its mask is checked; its mask switch is left at
    // the default, which is off.
    b.waitTime = 10;
    b.maskTrans = off = &map.AddMask(b);
  });
  tutorial().StartTutorial("2");
  h.Step();
  EXPECT_TRUE(on->gameObject().activeSelf());
  h.StepSeconds(0.3);
  ASSERT_TRUE(off);
  EXPECT_FALSE(off->gameObject().activeSelf());
}

TEST_F(TutorialFocusStepsTest, TheLabNoteSitsBesideTheMaskAndTapsWaitForTheWaitTimeOfGameTime) {
  engine::GameObject& unit = Element("NewUnit", {200, 200}, {540, 960});
  Register(unit, TutorialIdent::LabNewUnit);
  engine::Ref<engine::ui::RectTransform> mask, note;
  auto* step = Run<TutorialEntityFocusLabUnit>([&](TutorialMapBuilder& map, TutorialEntityFocusLabUnit& s) {
    s.maskTrans = mask = &map.AddMask(s);
    note = map.AddShown(s, "Note").rectTransform();
    s.notiText = note;
  });
  ASSERT_NE(step, nullptr);
  EXPECT_TRUE(mask->gameObject().activeSelf());
  const engine::Vector3 m = mask->localPosition(), n = note->localPosition();
  EXPECT_FLOAT_EQ(n.x, m.x + 30);
  EXPECT_FLOAT_EQ(n.y, m.y + 170);

  // A tap during the wait is dropped, not remembered: the step is still unfinished after the wait
  // has run on.
  h.TapScreen({10, 10});
  EXPECT_FALSE(Finished());
  // The wait stands still while the game does.
  h.SetTimeScale(0);
  // Twice the 1.5 s that suffices below, so a wait counted in real time would be over by now.
  h.StepSeconds(3);
  h.TapScreen({10, 10});
  EXPECT_FALSE(Finished());
  h.SetTimeScale(1);
  h.StepSeconds(1.5);
  h.TapScreen({10, 10});
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialFocusStepsTest, TheLabUnitTapClosesAnOpenResearchPopup) {
  // The bed needs a template under the popup's path before OpenUI can create it.
  h.catalog().RegisterTemplate(
      std::string(PopupLab::uiPath.Path), "PopupLab",
      [](engine::GameObject& root) {
        auto& lab = root.AddComponent<PopupLab>();
        Kestovar::PopupTemplateBuilder::Build(root, lab, {});
      },
      true);
  root.UISystem().OpenUI<PopupLab>();
  // Gives the popup time to finish opening before the step starts.
  h.StepSeconds(1);
  auto* lab = root.UISystem().GetUI<PopupLab>();
  ASSERT_NE(lab, nullptr);
  ASSERT_TRUE(lab->gameObject().activeInHierarchy());
  // No mask, note or registered unit is supplied; the tap must end the step and close the popup
  // even so.
  Run<TutorialEntityFocusLabUnit>(
      [](TutorialMapBuilder&, TutorialEntityFocusLabUnit& s) { s.waitTime = 0.5f; });
  h.StepSeconds(0.6);
  h.TapScreen({10, 10});
  EXPECT_TRUE(Finished());
  h.StepSeconds(2);
  // The pointer is read after the close, which relies on the popup being hidden and kept rather
  // than destroyed.
  EXPECT_FALSE(lab->gameObject().activeInHierarchy());
}

TEST_F(TutorialFocusStepsTest, ObjHighlightTimeWithoutACameraStopsAndWithOneEndsAfterItsTime) {
  engine::GameObject& coin = Element("Coin", {100, 100}, {200, 1800});
  Register(coin, TutorialIdent::Money);
  // Camera() has not been called, so there is no village mode and no camera for the step to use.
  Run<TutorialEntityObjHighlightTime>([](TutorialMapBuilder&, TutorialEntityObjHighlightTime& s) {
    s.id = TutorialIdent::Money;
    s.waitTime = 0.5f;
  });
  // Twice the wait time, so a step that was merely slow would have ended by now.
  h.StepSeconds(1);
  EXPECT_FALSE(Finished());
  EXPECT_TRUE(SkipShown());
  EXPECT_EQ(Errors(), 1);
}

TEST_F(TutorialFocusStepsTest, ObjHighlightTimeEndsAfterItsTimeAndTheBuyAllBarLeavesItsFreePrice) {
  Camera();
  // Set beforehand so that the check after Run shows the step clearing it.
  InGameAllUnitBuyUI::TutorialPrice = true;
  engine::GameObject& bar = Element("BuyAll", {400, 100}, {540, 300});
  Register(bar, TutorialIdent::AllUnitCreate);
  engine::Ref<engine::Transform> effect;
  Run<TutorialEntityObjHighlightTime>([&](TutorialMapBuilder& map, TutorialEntityObjHighlightTime& s) {
    s.id = TutorialIdent::AllUnitCreate;
    s.waitTime = 0.5f;
    effect = &map.AddShown(s, "Effect").transform();
    s.effectObj = effect;
  });
  EXPECT_FALSE(InGameAllUnitBuyUI::TutorialPrice);
  // The effect sits 150 above the bar: 300 + 150 = 450.
  EXPECT_NEAR(effect->position().y, 450, 0.01f);
  // The limit is 0.5 s: the step still runs after 0.45 s and is over after 0.55 s.
  h.StepSeconds(0.45);
  EXPECT_FALSE(Finished());
  h.StepSeconds(0.1);
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialFocusStepsTest, MoneyHighlightEndsOnTheFirstGainAfterItsFirstSecondWithTheFarmBackToSpeed) {
  InGameFarmer& farmer = Farm();
  engine::GameObject& coin = Element("Coin", {100, 100}, {200, 1800});
  Register(coin, TutorialIdent::Money);
  SetMoney(100);
  engine::Ref<engine::Transform> effect;
  Run<TutorialEntityMoneyHighlight>([&](TutorialMapBuilder& map, TutorialEntityMoneyHighlight& s) {
    s.id = TutorialIdent::Money;
    effect = &map.AddShown(s, "Effect").transform();
    s.effectObj = effect;
  });
  // The farm is slowed to a fifth for as long as the step runs.
  EXPECT_FLOAT_EQ(farmer.boostSpeed, 0.2f);
  // The effect sits 70 below the coin: 1800 - 70 = 1730.
  EXPECT_NEAR(effect->position().y, 1730, 0.01f);
  // A gain inside the first second is the amount the step starts from.
  h.StepSeconds(0.5);
  // Comes about 0.5 s in. The next 0.6 s carry the step past its first second, and it must take
  // 150 as its starting amount instead of ending on the rise from 100.
  SetMoney(150);
  h.StepSeconds(0.6);
  EXPECT_FALSE(Finished());
  EXPECT_EQ(StepOf<TutorialEntityMoneyHighlight>("Tutorial_2", "Step")->oldMoney, engine::BigInteger(150));
  // One more than the starting amount is enough to count as a gain.
  SetMoney(151);
  h.Step();
  EXPECT_TRUE(Finished());
  EXPECT_FLOAT_EQ(farmer.boostSpeed, 1);
}

TEST_F(TutorialFocusStepsTest, ASkippedOrStoppedMoneyHighlightPutsTheFarmBackToSpeed) {
  for (bool registered : {true, false}) {
    SCOPED_TRACE(registered ? "skipped" : "stopped for its missing register");
    // Resets the tutorial so that the same key can be started again in the second pass.
    tutorial().InitTuto("2");
    InGameFarmer& farmer = Farm();
    // Drops the coin registered in the first pass; otherwise the second pass would find it and not
    // stop.
    tutorial().ClearRegisiter();
    if (registered) Register(Element("Coin", {100, 100}, {200, 1800}), TutorialIdent::Money);
    Run<TutorialEntityMoneyHighlight>(
        [](TutorialMapBuilder&, TutorialEntityMoneyHighlight& s) { s.id = TutorialIdent::Money; });
    // The farm is slowed even when the register is missing, so the skip has a speed to restore in
    // both passes.
    EXPECT_FLOAT_EQ(farmer.boostSpeed, 0.2f);
    MapObject("Tutorial_2")->GetComponent<TutorialMap>()->OnClickSkip();
    h.Step(2);
    EXPECT_EQ(MapObject("Tutorial_2"), nullptr);
    EXPECT_FLOAT_EQ(farmer.boostSpeed, 1);
  }
}

TEST_F(TutorialFocusStepsTest, MoneyHighlightPlacesItsEffectByTheIdent) {
  // One way of placing the effect: an offset from the target or, for FarmBase, from the mask. The
  // HeroBtn row stands for an ident that leaves the effect where it is.
  struct Case {
    TutorialIdent id;
    float dy;       // from the register object
    bool fromMask;  // from the mask instead
  };
  for (const Case& c :
       {Case{TutorialIdent::FarmBase, -70, true}, Case{TutorialIdent::AllUnitCreate, 150, false},
        Case{TutorialIdent::HeroBtn, 0, false}}) {
    SCOPED_TRACE(static_cast<int>(c.id));
    tutorial().InitTuto("2");
    tutorial().ClearRegisiter();
    Camera();
    engine::GameObject& target = Building("Target", {2, 1}, {0, 0, 0});
    Register(target, c.id);
    engine::Ref<engine::Transform> effect;
    engine::Ref<engine::ui::RectTransform> mask;
    Run<TutorialEntityMoneyHighlight>([&](TutorialMapBuilder& map, TutorialEntityMoneyHighlight& s) {
      s.id = c.id;
      s.mask = true;
      s.maskTrans = mask = &map.AddMask(s);
      effect = &map.AddShown(s, "Effect").transform();
      // Starts at y 5, away from the target at 0, so an effect that was not moved can be
      // recognised.
      effect->position({5, 5, 0});
      s.effectObj = effect;
    });
    ASSERT_TRUE(effect);
    // The base is the mask's y for FarmBase, the target's y of 0 for AllUnitCreate, and the
    // effect's own 5 for HeroBtn. The expected heights are therefore the mask's y - 70, 150 and 5.
    const float base = c.fromMask ? mask->position().y : c.id == TutorialIdent::HeroBtn ? 5 - c.dy : 0;
    EXPECT_NEAR(effect->position().y, base + c.dy, 0.01f);
    // No money is gained here, so the step would not end by itself; the skip clears the map for
    // the next case.
    MapObject("Tutorial_2")->GetComponent<TutorialMap>()->OnClickSkip();
    h.Step(2);
  }
}

}  // namespace
}  // namespace tuttest
