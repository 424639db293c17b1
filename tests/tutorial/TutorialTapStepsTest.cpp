/*
 * Plays tap, press-and-hold and automatic touch steps with simulated fingers on a screen of 1080 x
 * 1920. Run builds a map at Tutorial_2 holding the step under test, lets the test fill in the
 * step's fields and starts it; the test then taps and asks Finished. The steps lay a padded area
 * over their target and hand accepted input on to whatever receiver the target has. Tests that run
 * several maps in turn must clear the old one and forget its key before the next Run.
 */
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/tutorial/StepTestBed.h"
#include "tutorial/TutorialEntityAutoTouch.h"
#include "tutorial/TutorialEntityClickAny.h"
#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityClickWaitCount.h"
#include "tutorial/TutorialEntityPresseWaitCount.h"
#include "tutorial/TutorialMap.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/ClickCallback.h"
#include "village/InGameBarracksBase.h"

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;

class TutorialTapStepsTest : public StepTestBed {
 protected:
  // A 200 x 100 button at the screen centre under the ident.
  engine::GameObject& Target(TutorialIdent id = TutorialIdent::StageBtn) {
    engine::GameObject& target = Element("Target", {200, 100}, {540, 960});
    Register(target, id);
    return target;
  }
  // A template because the step types here share these field names. It is called from the builder
  // passed to Run, so pointer and mask are wired before the step starts and measures its target.
  template <class T>
  static void Pointed(TutorialMapBuilder& map, T& step, TutorialIdent id) {
    step.id = id;
    step.clickobj = &map.AddPointer(step);
    step.maskTrans = &map.AddMask(step);
    step.mask = true;
  }
  // Needs the map of the current Run still in place. That also holds straight after the step has
  // finished, before further frames remove the map.
  void Skip() { MapObject("Tutorial_2")->GetComponent<TutorialMap>()->OnClickSkip(); }
};

TEST_F(TutorialTapStepsTest, ClickWaitTakesOnlyATapBegunDuringTheStepInsideItsArea) {
  engine::GameObject& target = Target();
  std::vector<bool> completeAtClick;
  // Empty until Run returns, so the listener below tests it before reading Complete.
  engine::Ref<TutorialEntityClickWait> step;
  target.AddComponent<engine::ui::Button>().onClick.AddListener(
      [&] { completeAtClick.push_back(step && step->Complete); });
  // A finger already down when the step starts.
  h.PointerDown({540, 960});
  h.Step();
  step = Run<TutorialEntityClickWait>(
      [](TutorialMapBuilder& map, TutorialEntityClickWait& s) { Pointed(map, s, TutorialIdent::StageBtn); });
  ASSERT_TRUE(step);
  // The tap area is the padded centre rectangle; the pointer sits on the target.
  EXPECT_FLOAT_EQ(step->ClickAble.width, 300);
  EXPECT_FLOAT_EQ(step->ClickAble.x, 540 - 150);
  EXPECT_NEAR(step->clickobj->position().x, 540, 0.01f);
  EXPECT_TRUE(step->maskTrans->gameObject().activeSelf());
  // This finger went down before the step began, so its release inside the area must not count.
  h.PointerUp({540, 960});
  h.Step();
  EXPECT_FALSE(Finished());
  // Outside the area: swallowed.
  h.TapScreen({540, 1100});
  EXPECT_FALSE(Finished());
  EXPECT_TRUE(completeAtClick.empty());
  h.TapScreen({600, 990});
  EXPECT_TRUE(Finished());
  // Here the step is complete before the target reacts. The counting step does it the other way
  // round.
  EXPECT_EQ(completeAtClick, std::vector<bool>{true});
}

TEST_F(TutorialTapStepsTest, APassedTapReachesTheFirstKindOfReceiverTheTargetHas) {
  struct Case {
    const char* name;
    bool counting;  // TutorialEntityClickWaitCount
  };
  // Both step types must pick the same receiver; they part only at the press-and-hold button.
  for (const Case& c : {Case{"wait", false}, Case{"count", true}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> heard;
    // A standard button, not interactable, that also has a toggle: the button wins.
    engine::GameObject& button = Element("Button", {100, 100}, {200, 200});
    auto& standard = button.AddComponent<engine::ui::Button>();
    standard.interactable(false);
    standard.onClick.AddListener([&] { heard.push_back("button"); });
    button.AddComponent<engine::ui::Toggle>();
    engine::GameObject& toggle = Element("Toggle", {100, 100}, {200, 200});
    toggle.AddComponent<engine::ui::Toggle>();
    engine::GameObject& world = Element("World", {100, 100}, {200, 200});
    world.AddComponent<ClickCallback>().OnCallback.AddListener(
        [&](engine::Vector2) { heard.push_back("callback"); });
    // A press-and-hold button that does not take taps now: only a press made by code reaches it.
    engine::GameObject& held = Element("Held", {100, 100}, {200, 200});
    auto& pressed = held.AddComponent<ButtonPressed>();
    pressed.OnPressed = [&] { heard.push_back("pressed"); };
    pressed.Interactable(false);
    for (engine::GameObject* target : {&button, &toggle, &world, &held}) {
      // The key was cleared by the previous Run; without forgetting it, the next start would take
      // the seen-key path and load no map.
      tutorial().InitTuto("2");
      engine::Ref<engine::GameObject> to(target);
      if (c.counting)
        Run<TutorialEntityClickWaitCount>([to](TutorialMapBuilder& map, TutorialEntityClickWaitCount& s) {
          Pointed(map, s, TutorialIdent::None);
          s.target = to;
          // A count of one lets a single tap finish this step, as it does the plain one.
          s.targetCount = 1;
        });
      else
        Run<TutorialEntityClickWait>([to](TutorialMapBuilder& map, TutorialEntityClickWait& s) {
          Pointed(map, s, TutorialIdent::None);
          s.target = to;
        });
      h.TapScreen({200, 200});
      EXPECT_TRUE(Finished()) << target->name();
      Skip();
      // Two frames let the old map go before the next target gets its own.
      h.Step(2);
    }
    EXPECT_TRUE(toggle.GetComponent<engine::ui::Toggle>()->isOn());
    // The button's own toggle stays off, which shows that the tap went to one receiver and did not
    // fall through to the second.
    EXPECT_FALSE(button.GetComponent<engine::ui::Toggle>()->isOn());
    // The counting step triggers the held button from code, so "pressed" is heard although the
    // button takes no taps. The plain step finishes without reaching it. The toggle leaves no
    // entry in either list.
    const std::vector<std::string> expected = c.counting
                                                  ? std::vector<std::string>{"button", "callback", "pressed"}
                                                  : std::vector<std::string>{"button", "callback"};
    EXPECT_EQ(heard, expected);
  }
}

TEST_F(TutorialTapStepsTest, ClickWaitCountCountsTapsWithItsCounterAndTheTargetReactsBeforeTheEnd) {
  engine::GameObject& target = Target();
  std::vector<std::string> order;
  engine::Ref<TutorialEntityClickWaitCount> step;
  // "click after end" would show up if the step completed before passing the last tap on; three
  // plain clicks prove that the reaction comes first.
  target.AddComponent<engine::ui::Button>().onClick.AddListener(
      [&] { order.push_back(step && step->Complete ? "click after end" : "click"); });
  engine::Ref<engine::ui::Text> counter;
  step = Run<TutorialEntityClickWaitCount>([&](TutorialMapBuilder& map, TutorialEntityClickWaitCount& s) {
    Pointed(map, s, TutorialIdent::StageBtn);
    s.targetCount = 3;
    s.targetText = counter = &map.AddCounterText(s, {0, 300});
  });
  const std::string colour = "<color=\"#3EA4C8\">";
  EXPECT_EQ(counter->text(), colour + "0</color>/3");
  h.TapScreen({540, 960});
  EXPECT_EQ(counter->text(), colour + "1</color>/3");
  // The mask stays up between taps, as the step still waits for two more.
  EXPECT_TRUE(step->maskTrans->gameObject().activeSelf());
  h.TapScreen({540, 960});
  EXPECT_FALSE(Finished());
  h.TapScreen({540, 960});
  EXPECT_TRUE(Finished());
  EXPECT_EQ(order, (std::vector<std::string>{"click", "click", "click"}));
}

TEST_F(TutorialTapStepsTest, ClickWaitOnAWorldBuildingTakesTheTapsOverItsProjectedCollider) {
  Camera(10);
  // The -1 on x must not turn the measured width negative or shift the area off centre.
  engine::GameObject& farm = Building("Farm", {2, 2}, {0, 0, 0}, {-1, 1, 1});
  int taps = 0;
  farm.AddComponent<ClickCallback>().OnCallback.AddListener([&](engine::Vector2) { ++taps; });
  Register(farm, TutorialIdent::FarmBase);
  auto* step = Run<TutorialEntityClickWait>(
      [](TutorialMapBuilder& map, TutorialEntityClickWait& s) { Pointed(map, s, TutorialIdent::FarmBase); });
  // 3 world units of 11.25 across 1080 pixels, centred; the pointer back on the centre.
  EXPECT_NEAR(step->ClickAble.width, 3 * 1080 / 11.25f, 0.05f);
  EXPECT_NEAR(step->ClickAble.x + step->ClickAble.width / 2, 540, 0.05f);
  EXPECT_NEAR(step->clickobj->position().x, 540, 0.01f);
  EXPECT_EQ(step->clickobj->anchorMin(), (engine::Vector2{0.5f, 0.5f}));
  // Measuring the area does not shrink the pointer to nothing: it keeps the size it is drawn at.
  EXPECT_EQ(step->clickobj->sizeDelta(), (engine::Vector2{160, 160}));
  // 200 pixels from the centre lies outside the 144, and the tap at 100 lies inside.
  h.TapScreen({540 + 200, 960});
  EXPECT_EQ(taps, 0);
  h.TapScreen({540 + 100, 960});
  EXPECT_TRUE(Finished());
  EXPECT_EQ(taps, 1);
}

TEST_F(TutorialTapStepsTest, ClickWaitWithoutWhatItNeedsWaitsWithTheSkipButtonShown) {
  struct Case {
    const char* name;
    bool camera, collider, pointer;
  };
  // Each case takes away exactly one of the three things the step needs.
  for (const Case& c : {Case{"no camera", false, true, true}, Case{"no collider", true, false, true},
                        Case{"no pointer", true, true, false}}) {
    SCOPED_TRACE(c.name);
    tutorial().InitTuto("2");
    // Drops the building registered by the case before, so the ident leads to the one made below.
    tutorial().ClearRegisiter();
    // The error count is checked for each case on its own, so earlier logs must go.
    h.ClearLogs();
    if (c.camera) Camera();
    engine::GameObject& building =
        c.collider ? Building("Farm", {2, 2}, {0, 0, 0}) : *engine::GameObject::Create("Bare");
    Register(building, TutorialIdent::FarmBase);
    const bool pointer = c.pointer;
    Run<TutorialEntityClickWait>([pointer](TutorialMapBuilder& map, TutorialEntityClickWait& s) {
      Pointed(map, s, TutorialIdent::FarmBase);
      if (!pointer) s.clickobj = nullptr;
    });
    h.TapScreen({540, 960});
    EXPECT_FALSE(Finished());
    EXPECT_EQ(Errors(), 1);
    auto* map = MapObject("Tutorial_2")->GetComponent<TutorialMap>();
    // The step cannot finish by itself here, so the skip button is the player's way on, and the
    // test leaves through it as well.
    EXPECT_TRUE(map->skipBtn->gameObject().activeSelf());
    Skip();
    h.Step(2);
    if (village) {
      // Detached before the village is released, so the system does not go on referring to it.
      root.InGameSystem().CurInGame = nullptr;
      village.reset();
    }
  }
}

TEST_F(TutorialTapStepsTest, WithoutItsTargetATapStepWaitsForATapInTheAssetsArea) {
  struct Case {
    const char* name;
    bool checkUI;
    engine::Rect area;  // screen pixels, or the step's own rectangle centred on the screen
  };
  // Both rows describe the same square. From the centre (540, 960), -40 and -60 lead to (500,
  // 900), and 100 each way ends at (600, 1000). The same two taps therefore serve both cases.
  for (const Case& c :
       {Case{"screen", false, {500, 900, 100, 100}}, Case{"own rectangle", true, {-40, -60, 100, 100}}}) {
    SCOPED_TRACE(c.name);
    EndMap();
    const Case now = c;
    // The hero picker is closed: its row is no target.
    Run<TutorialEntityClickWait>([now](TutorialMapBuilder& map, TutorialEntityClickWait& s) {
      Pointed(map, s, TutorialIdent::ItemBattleHero);
      s.ClickAble = now.area;
      s.checkUI = now.checkUI;
    });
    // With no target there is nothing to frame, so the mask stays hidden although the step asked
    // for one.
    EXPECT_FALSE(MapObject("Tutorial_2")
                     ->GetComponentInChildren<TutorialEntityClickWait>()
                     ->maskTrans->gameObject()
                     .activeSelf());
    h.TapScreen({400, 800});
    EXPECT_FALSE(Finished());
    h.TapScreen({550, 950});
    EXPECT_TRUE(Finished());
  }
  // A target that is not on screen is an expected state and logs nothing, unlike a missing camera
  // or collider.
  EXPECT_EQ(Errors(), 0);
}

TEST_F(TutorialTapStepsTest, ClickAnyWaitsForAThirdOfASecondOfGameTimeAndForItsArea) {
  engine::GameObject& area = Element("Area", {200, 200}, {540, 960});
  engine::Ref<engine::ui::RectTransform> within(area.rectTransform());
  Run<TutorialEntityClickAny>(
      [within](TutorialMapBuilder&, TutorialEntityClickAny& s) { s.ClickAble = within; });
  // Released at about 0.25 s: too early.
  h.StepSeconds(0.2);
  h.TapScreen({540, 960});
  EXPECT_FALSE(Finished());
  h.SetTimeScale(0);
  // At time scale 0 this second adds nothing to the step's clock, which stays at about 0.25 s.
  h.StepSeconds(1);
  h.TapScreen({540, 960});
  EXPECT_FALSE(Finished()) << "paused time does not count";
  h.SetTimeScale(1);
  // Together with the frames of the tap itself this takes game time past a third of a second, so
  // the next refusal is due to the place alone.
  h.Step(3);
  h.TapScreen({100, 100});
  EXPECT_FALSE(Finished()) << "outside its area";
  // The area runs from 440 to 640 across and from 860 to 1060 up, so this point is inside.
  h.TapScreen({600, 1000});
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialTapStepsTest, ClickAnyWithoutAnAreaTakesAReleaseAnywhere) {
  Run<TutorialEntityClickAny>({});
  // Short of a third of a second by itself; the frames of the tap bring its release past the
  // limit.
  h.StepSeconds(0.3);
  h.TapScreen({5, 5});
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialTapStepsTest, HoldingThePressProxyPressesTheTargetUntilTheCountAndLetsGoOfIt) {
  engine::GameObject& target = Target(TutorialIdent::Subjugation_CreateUnitBtn);
  auto& pressed = target.AddComponent<ButtonPressed>();
  pressed.click_interval = 0.2f;
  int actions = 0;
  pressed.OnPressed = [&] { ++actions; };
  engine::Ref<engine::ui::Text> counter;
  auto* step =
      Run<TutorialEntityPresseWaitCount>([&](TutorialMapBuilder& map, TutorialEntityPresseWaitCount& s) {
        Pointed(map, s, TutorialIdent::Subjugation_CreateUnitBtn);
        s.targetCount = 10;
        s.targetText = counter = &map.AddCounterText(s, {0, 300});
      });
  ASSERT_NE(step, nullptr);
  // The step puts a press button of its own over the target. The finger holds this one, and its
  // repeats are handed to the target.
  ButtonPressed* proxy = step->Proxy();
  ASSERT_NE(proxy, nullptr);
  engine::ui::RectTransform* rt = proxy->gameObject().rectTransform();
  // The proxy is padded by 1.3, less than the tap area's 1.5: 200 x 100 becomes 260 x 130.
  EXPECT_EQ(rt->sizeDelta(), (engine::Vector2{260, 130}));
  EXPECT_NEAR(rt->position().x, 540, 0.01f);
  // Nearly transparent, so the target stays visible beneath it.
  EXPECT_EQ(proxy->GetComponent<engine::ui::Image>()->color(), (engine::Color{0, 0, 0, 0.01f}));
  // The repeat interval is taken over from the target, so holding the proxy keeps the target's own
  // pace.
  EXPECT_FLOAT_EQ(proxy->click_interval, 0.2f);
  EXPECT_EQ(counter->text(), "<color=\"#3EA4C8\">0</color>/10");

  h.PointerDown({540, 960});
  // Ten repeats at 0.2 s need about 2 s, so 1.9 s must fall short and the further 0.4 s must
  // suffice.
  h.StepSeconds(1.9);
  EXPECT_FALSE(Finished());
  // A repeat each interval and the frame that notices it.
  h.StepSeconds(0.4);
  EXPECT_TRUE(Finished());
  // Exactly ten: though the finger is still down, no repeat reaches the target after the count is
  // full.
  EXPECT_EQ(actions, 10);
  h.PointerUp({540, 960});
  h.Step();
  // The step's handler is off the target: its own action alone.
  pressed.OnClick();
  EXPECT_EQ(actions, 11);
}

TEST_F(TutorialTapStepsTest, ASkippedPressStepTakesItsHandlerOffTheTarget) {
  engine::GameObject& target = Target(TutorialIdent::Subjugation_CreateUnitBtn);
  auto& pressed = target.AddComponent<ButtonPressed>();
  int actions = 0;
  pressed.OnPressed = [&] { ++actions; };
  // The type of the stored callable tells whose handler is installed without calling it, since
  // every lambda has a type of its own.
  const std::type_info& own = pressed.OnPressed.target_type();
  Run<TutorialEntityPresseWaitCount>([](TutorialMapBuilder& map, TutorialEntityPresseWaitCount& s) {
    Pointed(map, s, TutorialIdent::Subjugation_CreateUnitBtn);
    s.targetCount = 5;
  });
  pressed.OnClick();
  // The step's handler has taken the place of the target's action but still runs it, so the press
  // is counted once. One press of five leaves the step open for Skip.
  EXPECT_EQ(actions, 1);
  EXPECT_NE(pressed.OnPressed.target_type(), own);
  Skip();
  h.Step(2);
  ASSERT_EQ(MapObject("Tutorial_2"), nullptr);
  // The target's own action is back in place of the step's handler.
  EXPECT_EQ(pressed.OnPressed.target_type(), own);
  pressed.OnClick();
  EXPECT_EQ(actions, 2);
  EXPECT_EQ(Errors(), 0);
}

// The target is found but has no ButtonPressed to hold. The step then finishes with its count of 5
// unmet, where a tap step lacking what it needs would wait for the skip button.
TEST_F(TutorialTapStepsTest, APressStepOnATargetWithoutAPressButtonEndsAtOnce) {
  Target();
  Run<TutorialEntityPresseWaitCount>([](TutorialMapBuilder& map, TutorialEntityPresseWaitCount& s) {
    Pointed(map, s, TutorialIdent::StageBtn);
    s.targetCount = 5;
  });
  EXPECT_TRUE(Finished());
}

TEST_F(TutorialTapStepsTest, AutoTouchWithoutItsBuildingEndsAtOnceAndHighlightsNothing) {
  engine::GameObject& framed = Element("Framed", {200, 100}, {540, 960});
  engine::Ref<engine::GameObject> two(&framed);
  engine::Ref<engine::ui::RectTransform> mask;
  Run<TutorialEntityAutoTouch>([&](TutorialMapBuilder& map, TutorialEntityAutoTouch& s) {
    Pointed(map, s, TutorialIdent::None);
    mask = s.maskTrans;
    // target2 is set and could be framed; facility is left unset, and that alone must end the
    // step.
    s.target2 = two;
  });
  EXPECT_TRUE(Finished());
  // The map may already be gone along with its mask, so an empty reference counts as not
  // highlighted too.
  EXPECT_FALSE(mask && mask->gameObject().activeSelf());
}

TEST_F(TutorialTapStepsTest, AutoTouchPassesEveryReleaseInsideTheFramedAreaToItsReceiverAndNeverEnds) {
  auto building = engine::GameObject::Create("Barracks");
  auto& facility = building->AddComponent<InGameBarracksBase>();
  // The step needs the building to be set, not running; a disabled component is enough.
  facility.enabled(false);
  engine::GameObject& framed = Element("Framed", {200, 100}, {540, 960});
  // The receiver stands well away from the framed element, so a tap it hears must have been passed
  // on by the step.
  engine::GameObject& receiver = Element("Receiver", {50, 50}, {100, 100});
  int taps = 0;
  receiver.AddComponent<engine::ui::Button>().onClick.AddListener([&] { ++taps; });
  engine::Ref<engine::GameObject> one(&receiver), two(&framed);
  engine::Ref<InGameBarracksBase> site(&facility);
  engine::Ref<engine::ui::RectTransform> pointer;
  // A finger down before the step: its release counts here.
  h.PointerDown({540, 960});
  h.Step();
  Run<TutorialEntityAutoTouch>([&](TutorialMapBuilder& map, TutorialEntityAutoTouch& s) {
    Pointed(map, s, TutorialIdent::None);
    pointer = s.clickobj;
    s.target1 = one;
    s.target2 = two;
    s.facility = site;
  });
  // The pointer spans the hole.
  EXPECT_NEAR(pointer->anchorMin().x, (540 - 150) / 1080.f, 1e-4f);
  EXPECT_NEAR(pointer->anchorMax().y, (960 + 75) / 1920.f, 1e-4f);
  h.PointerUp({540, 960});
  h.Step();
  // Directly on the receiver but outside the framed area, so it is not passed on.
  h.TapScreen({100, 100});
  h.TapScreen({600, 1000});
  h.StepSeconds(5);
  // The two are the release of the early finger and the tap at (600, 1000), which is 60 right of
  // the centre and 40 above it.
  EXPECT_EQ(taps, 2);
  EXPECT_FALSE(Finished());
}

}  // namespace
}  // namespace tuttest
