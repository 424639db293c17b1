// The widgets of the world canvas: placement and tracking, container depths, the focus arrows, the
// value sequences of the production widget and popup, and the small labels and gauges.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/village/VillageCameraTestBed.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "village/InGameArrow.h"
#include "village/InGameFocusArrow.h"
#include "village/InGameProduction.h"
#include "village/InGameProgress.h"
#include "village/InGameSlotCondition.h"
#include "village/InGameStoreMoney.h"
#include "village/InGameStoreMoneyRoot.h"
#include "village/InGameStoreMoneyStatic.h"
#include "village/PanAndZoom.h"
#include "village/PopupProduction.h"

namespace vilcam {
namespace {

// A widget class drawn above the others, as the barracks toasts are.
class DeepWidget : public InGameFloatingUI {
 public:
  // Must equal the address registered in the fixture's constructor, since loading by type finds
  // the template through this path.
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/InGame/DeepWidget"};
  // Ranks this class above the widgets of depth 0, which the sibling order test relies on.
  static constexpr Kestovar::FloatingDepthAttribute floatingDepth{1};
};

// Prepares the camera test bed for widgets: it adds the deep widget's template before any test
// loads it, and offers Load as the way to obtain a widget that has arrived.
class WorldWidgetsTest : public VillageCameraTestBed {
 public:
  WorldWidgetsTest() {
    h.catalog().RegisterTemplate(
        "Test/InGame/DeepWidget", "DeepWidget",
        [](engine::GameObject& root) { root.AddComponent<DeepWidget>(); }, true);
    h.Step();  // the camera starts
  }
  Kestovar::UISystem& ui() { return root->UISystem(); }

  // Loads a new widget of class T and steps until it has arrived.
  template <class T>
  T& Load() {
    // Filled in by the load callback, which is expected to run within the single frame stepped
    // below. The widget itself belongs to the UI system.
    T* got = nullptr;
    ui().LoadFloatingUI<T>([&](T& w) { got = &w; }, false);
    h.Step();
    EXPECT_NE(got, nullptr);
    return *got;
  }
  // On a canvas later siblings are drawn over earlier ones, so the index tells how far in front a
  // container lies.
  int ChildIndexOf(engine::GameObject* container) const { return container->transform().GetSiblingIndex(); }
};

TEST_F(WorldWidgetsTest, TheShippedTemplatesAreRegisteredUnderTheirAddresses) {
  // The last two addresses come from the widget's own constants, so a changed constant without a
  // matching template fails here.
  for (const char* address : {"UI/InGame/Arrow", "UI/InGame/FocusArrow", "UI/InGame/Progress",
                              "UI/InGame/SlotCondition", "UI/InGame/StoreMoney", "UI/InGame/StoreMoneyStatic",
                              "UI/InGame/Production", "UI/Popup/PopupProduction", "UI/Page/PageFever",
                              InGameStoreMoney::kLookAddresses[0], InGameStoreMoney::kLookAddresses[1]}) {
    EXPECT_TRUE(h.catalog().Has(address)) << address;
  }
}

TEST_F(WorldWidgetsTest, ADepthOneContainerStaysLastAndADepthZeroOneIsNotMoved) {
  Load<InGameStoreMoneyStatic>();
  Load<DeepWidget>();
  // Loaded after the deep widget on purpose: the new container would otherwise come last and be
  // drawn over it.
  Load<InGameArrow>();
  engine::Transform& world = worldRoot->transform();
  engine::GameObject* deep = ui().FloatingContainer<DeepWidget>();
  engine::GameObject* flat = ui().FloatingContainer<InGameStoreMoneyStatic>();
  EXPECT_EQ(ChildIndexOf(deep), world.childCount() - 1);
  EXPECT_EQ(ChildIndexOf(flat), 0);
  // Two more containers arrive; the deep one has to move behind them in the sibling order again,
  // while the first one keeps index 0.
  Load<InGameProgress>();
  Load<InGameSlotCondition>();
  EXPECT_EQ(ChildIndexOf(deep), world.childCount() - 1);
  EXPECT_EQ(ChildIndexOf(flat), 0);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(WorldWidgetsTest, OnlyATrackingWidgetFollowsItsObjectEveryFrame) {
  engine::GameObject& walker = WorldObject("Walker", "Untagged", 1, 2);
  auto& tracked = Load<InGameProgress>();
  tracked.TrackingPos = true;
  auto& placed = Load<InGameProgress>();
  // Init places both widgets at once, tracking or not, which is why the positions are checked
  // before a frame is stepped.
  tracked.Init(&walker.transform());
  placed.Init(&walker.transform());
  EXPECT_EQ(tracked.transform().position(), engine::Vector3(1, 2, 0));
  EXPECT_EQ(placed.transform().position(), engine::Vector3(1, 2, 0));
  for (int i = 1; i <= 3; ++i) {
    // The object moves to x = 2, 3 and 4. The tracking widget is there after the same frame, while
    // the other stays at 1.
    walker.transform().position({1.0f + i, 2, 0});
    h.Step();
    EXPECT_EQ(tracked.transform().position(), engine::Vector3(1.0f + i, 2, 0));
    EXPECT_EQ(placed.transform().position(), engine::Vector3(1, 2, 0));
  }
  // A widget that does not track can still be moved by hand: one call brings it to the object's
  // present place at x = 4.
  placed.UpdatePos();
  EXPECT_EQ(placed.transform().position(), engine::Vector3(4, 2, 0));
  placed.Init(nullptr);  // no object: it keeps its place
  walker.transform().position({9, 9, 0});
  placed.UpdatePos();
  EXPECT_EQ(placed.transform().position(), engine::Vector3(4, 2, 0));
}

TEST_F(WorldWidgetsTest, AOneTouchArrowGoesBackHiddenAtTheFirstPressAndLeavesTheCamera) {
  RegisterMode();
  engine::GameObject& target = WorldObject("Barracks", "Barracks", 3, 4);
  auto& arrow = Load<InGameFocusArrow>();
  // Remembered before Init moves the arrow under its target, to check that it returns to its
  // container.
  engine::Transform* container = arrow.transform().parent();
  arrow.Init(&target.transform(), false, 2, true);
  EXPECT_EQ(arrow.transform().parent(), &target.transform());
  // The third argument is the height above the target, in the target's own coordinates.
  EXPECT_EQ(arrow.transform().localPosition(), engine::Vector3(0, 2, 0));
  EXPECT_EQ(arrow.transform().localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(pz->onStartEveryTouch.listenerCount(), 1);
  arrow.Init(&target.transform(), false, 3, true);  // set up again: still one handler
  EXPECT_EQ(pz->onStartEveryTouch.listenerCount(), 1);

  Press({100, 100});
  Release({100, 100});
  EXPECT_FALSE(arrow.gameObject().activeSelf());
  EXPECT_EQ(arrow.transform().parent(), container);
  // The handler removes itself when it fires, so the second press below finds nothing to call.
  EXPECT_EQ(pz->onStartEveryTouch.listenerCount(), 0);
  Press({100, 100});
  Release({100, 100});
  EXPECT_FALSE(arrow.gameObject().activeSelf());

  arrow.Init(&target.transform(), false, 2, true);  // shown again when set up again
  EXPECT_TRUE(arrow.gameObject().activeSelf());
  EXPECT_EQ(pz->onStartEveryTouch.listenerCount(), 1);
}

// Without the one-touch flag the arrow does not listen to the camera at all, so a press can
// neither hide it nor send it back.
TEST_F(WorldWidgetsTest, AnArrowWithoutOneTouchStaysAtAPress) {
  RegisterMode();
  engine::GameObject& target = WorldObject("Farm", "Farm", 0, 0);
  auto& arrow = Load<InGameFocusArrow>();
  arrow.Init(&target.transform(), false, 1, false);
  Press({100, 100});
  Release({100, 100});
  EXPECT_TRUE(arrow.gameObject().activeSelf());
  EXPECT_EQ(pz->onStartEveryTouch.listenerCount(), 0);
  // Only y changes sign, which turns the arrow upside down without mirroring it sideways.
  arrow.FlipY(-1);
  EXPECT_EQ(arrow.transform().localScale(), engine::Vector3(1, -1, 1));
}

TEST_F(WorldWidgetsTest, AOneTouchArrowDestroyedBeforeTheNextTouchIsNotCalledByTheCamera) {
  RegisterMode();
  // Pinned on another world widget, the arrow goes when the screen manager unloads the widgets.
  auto& button = Load<InGameProgress>();
  auto& arrow = Load<InGameFocusArrow>();
  // This reference becomes empty when the arrow is destroyed; the plain one above must not be used
  // after that.
  engine::Ref<InGameFocusArrow> alive(&arrow);
  arrow.Init(&button.transform(), true, 2, true);
  EXPECT_EQ(pz->onStartEveryTouch.listenerCount(), 1);
  ui().UnLoadUIAll();
  h.Step();
  ASSERT_FALSE(alive);
  // The arrow has to take its handler off the camera when it is destroyed, or the next press would
  // call into an object that is gone.
  EXPECT_EQ(pz->onStartEveryTouch.listenerCount(), 0);
  root->TutorialSystem().IsActiveTutoProperty.Value(true);  // its tutorial subscription went too
  Press({100, 100});
  Release({100, 100});
  EXPECT_EQ(Errors(), 0);
}

TEST_F(WorldWidgetsTest, AnArrowThatHidesForTheTutorialHidesItsPicturesWhileOneRuns) {
  RegisterMode();
  engine::GameObject& target = WorldObject("Barracks", "Barracks", 3, 4);
  auto& arrow = Load<InGameFocusArrow>();
  ASSERT_FALSE(arrow.arrowObjArr.empty());
  engine::GameObject* picture = arrow.arrowObjArr[0].get();
  auto& tutorial = root->TutorialSystem().IsActiveTutoProperty;
  // Raised before Init, so the arrow must take the current value into account and not wait for the
  // next change.
  tutorial.Value(true);
  arrow.Init(&target.transform(), true, 2, false);
  EXPECT_FALSE(picture->activeSelf());
  tutorial.Value(false);
  EXPECT_TRUE(picture->activeSelf());
  tutorial.Value(true);
  EXPECT_FALSE(picture->activeSelf());
  arrow.Init(&target.transform(), false, 2, false);  // the subscription stays until set up with hideTuto
  // The last change hid the picture, so its return proves that the earlier subscription still acts
  // although Init was called with hideTuto off.
  tutorial.Value(false);
  EXPECT_TRUE(picture->activeSelf());
}

TEST_F(WorldWidgetsTest, AMovingArrowStartsAtTheCameraCentreAndGlidesToItsPlaceFromATenthOfASecond) {
  RegisterMode();
  engine::GameObject& target = WorldObject("Era", "Untagged", 3, 4);
  auto& arrow = Load<InGameFocusArrow>();
  const engine::Vector3 centre{540, 960, 0};
  EXPECT_EQ(arrow.GetCenterPos(), centre);
  arrow.InitMove(&target.transform(), false, 2, false);
  // The arrow stands at the centre as soon as InitMove returns, already as a child of the target.
  EXPECT_EQ(arrow.transform().position(), centre);
  EXPECT_EQ(arrow.transform().parent(), &target.transform());
  // Moved away on purpose, otherwise the second placing at the centre could not be noticed.
  arrow.transform().position({0, 0, 0});
  h.Step();
  EXPECT_EQ(arrow.transform().position(), centre) << "set to the centre again one frame later";
  // One frame and 0.05 seconds stay below the tenth of a second after which the glide begins.
  h.StepSeconds(0.05);
  EXPECT_EQ(arrow.transform().position(), centre);
  // About 0.6 seconds have now passed, so the glide is under way but not finished.
  h.StepSeconds(0.55);
  const engine::Vector3 local = arrow.transform().localPosition();
  EXPECT_GT(local.x, 0);  // on its way from the centre, (537, 956) under the target
  EXPECT_LT(local.x, 537);
  // After about 1.2 seconds in all the arrow has reached its place, two units above the target.
  h.StepSeconds(0.6);
  EXPECT_EQ(arrow.transform().localPosition(), engine::Vector3(0, 2, 0));
}

TEST_F(WorldWidgetsTest, AMovingArrowOnAHiddenTargetWaitsAtItsPlaceUntilTheTargetShows) {
  RegisterMode();
  engine::GameObject& target = WorldObject("Era", "Untagged", 3, 4);
  target.SetActive(false);
  auto& arrow = Load<InGameFocusArrow>();
  // Clears what loading has logged, so that the warning count at the end covers only InitMove and
  // what follows.
  h.ClearLogs();
  arrow.InitMove(&target.transform(), false, 2, false);
  EXPECT_EQ(arrow.transform().parent(), &target.transform());
  // With a hidden target there is no glide: the arrow goes straight to its final place.
  EXPECT_EQ(arrow.transform().localPosition(), engine::Vector3(0, 2, 0));
  target.SetActive(true);
  // Longer than the whole glide takes, so a movement merely put off until the target showed would
  // be noticed.
  h.StepSeconds(1.5);
  EXPECT_EQ(arrow.transform().localPosition(), engine::Vector3(0, 2, 0));
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), 0);
}

TEST_F(WorldWidgetsTest, AProductionWithNoEntriesHidesAndEndsOnce) {
  auto& production = Load<InGameProduction>();
  int ended = 0;
  // With an empty queue the end action runs inside Show, before a frame is stepped.
  production.Show({}, [&] { ++ended; });
  EXPECT_FALSE(production.gameObject().activeSelf());
  EXPECT_EQ(ended, 1);
  h.Step(3);
  EXPECT_EQ(ended, 1);
  // The action is released after its call, so a later frame cannot run it again.
  EXPECT_FALSE(production.onEnd);
}

TEST_F(WorldWidgetsTest, AProductionShowsEachEntryForOneRunOfShowValueThenHidesAndEnds) {
  auto& production = Load<InGameProduction>();
  int ended = 0;
  std::deque<InGameProduction::Sequence> queue;
  queue.push_back({"Gold", nullptr, "+10"});
  queue.push_back({"Energy", nullptr, "+3"});
  production.Show(queue, [&] { ++ended; });
  EXPECT_TRUE(production.gameObject().activeSelf());
  EXPECT_EQ(production.title->text(), "Gold");
  EXPECT_EQ(production.value->text(), "+10");
  // The text has to stay while the animation runs, and the animator needs these frames to enter
  // the state that is finished next.
  h.Step(2);
  EXPECT_EQ(production.value->text(), "+10");
  // Puts the running state at its end without waiting; the widget notices this in the next frame
  // and moves on to the second entry.
  h.FinishState(*production.productionAni);
  h.Step();
  EXPECT_EQ(production.title->text(), "Energy");
  EXPECT_EQ(production.value->text(), "+3");
  EXPECT_EQ(ended, 0);
  // The second entry runs its real length, with 0.1 seconds to spare, so the test also covers an
  // ending that was not forced.
  h.StepSeconds(InGameProduction::kShowValueLength + 0.1);
  EXPECT_FALSE(production.gameObject().activeSelf());
  EXPECT_EQ(ended, 1);
  h.Step(3);
  EXPECT_EQ(ended, 1);
}

TEST_F(WorldWidgetsTest, TheProductionPopupStartsHalfASecondLaterShowsBothEntriesAndHides) {
  RegisterMode();
  engine::GameObject& farm = WorldObject("Farm", "Farm", 2, 3);
  std::deque<PopupProduction::Sequence> queue;
  // The flag at the end of an entry switches the rotation: it plays for "+100" and is gone for
  // "+5".
  queue.push_back({nullptr, "+100", true});
  queue.push_back({nullptr, "+5", false});
  PopupProduction* popup = nullptr;
  ui().OpenUI<PopupProduction>([&](PopupProduction& p) {
    popup = &p;
    p.Init(queue, &farm.transform());
  });
  h.Step();
  ASSERT_NE(popup, nullptr);
  // The popup listens to swipes from Init on, even before its value is shown.
  EXPECT_EQ(pz->onSwipe.listenerCount(), 1);
  h.StepSeconds(0.4);
  EXPECT_FALSE(popup->valueMessage->activeSelf());
  // Brings the wait to about 0.55 seconds, just past the half second; at 0.4 the value was still
  // hidden.
  h.StepSeconds(0.15);
  ASSERT_TRUE(popup->valueMessage->activeSelf());
  EXPECT_EQ(popup->value->text(), "+100");
  EXPECT_TRUE(popup->rotationAni->tween().IsPlaying());
  const engine::Vector3 shown = popup->valueMessage->transform().position();
  // Depth is left out, because only the place on the screen has to match the farm.
  EXPECT_EQ(shown.xy(), camera->WorldToScreenPoint({2, 3, 0}).xy()) << "placed over the farm";

  // A drag moves the value with the world; the popup stays.
  camera->transform().position({-1, 0, -10});
  // The swipe makes the popup work out its place anew. The camera was also moved by hand, so the
  // farm has a different screen point and a stale position would show.
  h.Drag({500, 500}, {560, 500}, 3);
  EXPECT_EQ(popup->valueMessage->transform().position().xy(), camera->WorldToScreenPoint({2, 3, 0}).xy());
  EXPECT_TRUE(popup->gameObject().activeSelf());

  h.FinishState(*popup->productionAni);
  h.Step();
  EXPECT_EQ(popup->value->text(), "+5");
  EXPECT_FALSE(popup->rotationAni->tween().IsActive());
  h.Step();  // the second run of "ShowValue" has begun
  h.FinishState(*popup->productionAni);
  // Leaves time for the popup to notice the end of the last entry and hide.
  h.StepSeconds(1);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  // Hiding undoes the set-up: the swipe handler is removed and the followed object is let go, so
  // later drags do not reach a hidden popup.
  EXPECT_EQ(pz->onSwipe.listenerCount(), 0);
  EXPECT_FALSE(popup->followTrans);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(WorldWidgetsTest, AProductionPopupSetUpAgainStartsOnlyOnceForTheLastSetUp) {
  RegisterMode();
  engine::GameObject& farm = WorldObject("Farm", "Farm", 2, 3);
  PopupProduction* popup = nullptr;
  ui().OpenUI<PopupProduction>([&](PopupProduction& p) { popup = &p; });
  h.Step();
  ASSERT_NE(popup, nullptr);
  popup->Init({{nullptr, "+1", false}}, &farm.transform());
  h.StepSeconds(0.3);
  popup->Init({{nullptr, "+2", false}}, &farm.transform());
  // A second Init replaces the swipe handler; adding another one would make this count 2.
  EXPECT_EQ(pz->onSwipe.listenerCount(), 1);
  // Now at 0.6 seconds: the first set-up would have started at 0.5, while the second, made at 0.3,
  // is due at 0.8.
  h.StepSeconds(0.3);
  EXPECT_FALSE(popup->valueMessage->activeSelf()) << "the first set-up's start is void";
  // At 0.9 seconds the second set-up has started and shows its own entry.
  h.StepSeconds(0.3);
  EXPECT_EQ(popup->value->text(), "+2");
}

TEST_F(WorldWidgetsTest, ASlotConditionMirrorsItselfAndItsListedChildrenAndReversesItsLayout) {
  auto& condition = Load<InGameSlotCondition>();
  condition.SetLvCnt(7);
  EXPECT_EQ(condition.text->text(), "Lv.7");
  ASSERT_FALSE(condition.scaleComponents.empty());
  ASSERT_TRUE(condition.layoutGroup);
  condition.SetDir(false);
  // Mirroring the widget would turn its contents around too. The listed children are therefore
  // mirrored as well, and -1 times -1 leaves them readable.
  EXPECT_EQ(condition.transform().localScale(), engine::Vector3(-1, 1, 1));
  for (const auto& child : condition.scaleComponents)
    EXPECT_EQ(child->transform().localScale(), engine::Vector3(-1, 1, 1));
  // The arrangement is reversed together with the mirroring, and both have to be undone together
  // as well.
  EXPECT_TRUE(condition.layoutGroup->reverseArrangement);
  condition.SetDir(true);
  EXPECT_EQ(condition.transform().localScale(), engine::Vector3(1, 1, 1));
  for (const auto& child : condition.scaleComponents)
    EXPECT_EQ(child->transform().localScale(), engine::Vector3(1, 1, 1));
  EXPECT_FALSE(condition.layoutGroup->reverseArrangement);
}

TEST_F(WorldWidgetsTest, AProgressFillsTheGaugeOfItsLookAndSwitchesLooks) {
  auto& progress = Load<InGameProgress>();
  progress.UpdateValue(0.4f);
  EXPECT_FLOAT_EQ(progress.progressImg->fillAmount(), 0.4f);
  progress.SetAuto(true);
  EXPECT_TRUE(progress.AutoObject->activeSelf());
  EXPECT_FALSE(progress.NonAutoObject->activeSelf());
  // UpdateValue reaches only the gauge of the current look: the automatic one moves to 0.7 and the
  // other keeps its 0.4.
  progress.UpdateValue(0.7f);
  EXPECT_FLOAT_EQ(progress.autoProgressImg->fillAmount(), 0.7f);
  EXPECT_FLOAT_EQ(progress.progressImg->fillAmount(), 0.4f);
  // The tween sits on the gauge of the automatic look, so that look is switched on before it
  // plays.
  progress.TweenAction();
  EXPECT_TRUE(progress.AutoGaugeTween->tween().IsPlaying());
  progress.SetAuto(false);
  EXPECT_FALSE(progress.AutoObject->activeSelf());
  EXPECT_TRUE(progress.NonAutoObject->activeSelf());
}

TEST_F(WorldWidgetsTest, TheStoreMoneyWidgetLoadsItsLooksAndForwardsOnlyToALoadedOne) {
  auto& widget = Load<InGameStoreMoneyRoot>();
  ASSERT_GE(widget.refLIst.size(), 2u);
  widget.UpdateValue(0.5f, "12");  // nothing loaded yet: nothing happens
  // Tries both sides of the valid range, one past the last index and one before the first. Neither
  // may load anything.
  widget.Load(static_cast<int>(widget.refLIst.size()));
  widget.Load(-1);
  h.Step(2);
  EXPECT_FALSE(widget.inst);
  widget.Load(0);
  // Loading takes a frame, so the widget has no current look until the next step.
  EXPECT_FALSE(widget.curStoreMoney);
  h.Step();
  ASSERT_TRUE(widget.curStoreMoney);
  // The "12" sent before the look arrived was dropped, not kept for later.
  EXPECT_EQ(widget.curStoreMoney->text->text(), "0");
  EXPECT_EQ(widget.inst->transform().parent(), &widget.transform());
  widget.UpdateValue(0.25f, "1.2k");
  EXPECT_EQ(widget.curStoreMoney->text->text(), "1.2k");
  EXPECT_FLOAT_EQ(widget.curStoreMoney->progress->fillAmount(), 0.25f);
  widget.ChangeIcon(true);
  EXPECT_TRUE(widget.curStoreMoney->productIcon->activeSelf());
  EXPECT_FALSE(widget.curStoreMoney->moneyIcon->activeSelf());

  // Held to see that the old look is destroyed when another is requested, not merely hidden.
  engine::Ref<engine::GameObject> first = widget.inst;
  widget.Load(1);
  widget.Load(0);  // only the look asked last arrives
  h.Step(2);
  EXPECT_FALSE(first);
  ASSERT_TRUE(widget.inst);
  // A single child shows that the overtaken load of look 1 left no object behind.
  EXPECT_EQ(widget.transform().childCount(), 1);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(WorldWidgetsTest, TheStaticStoreMoneyTurnsRedAfterAMomentAndItsButtonExplainsInAToast) {
  auto& widget = Load<InGameStoreMoneyStatic>();
  widget.UpdateValue("85%");
  EXPECT_EQ(widget.text->text(), "85%");
  widget.StartCoroutine(widget.WaitOneFrame());
  // The green gauge is still up after 0.25 seconds and replaced by the red one at 0.35, so the
  // change falls between the two.
  h.StepSeconds(0.25);
  EXPECT_TRUE(widget.GreenProgress->gameObject().activeSelf());
  EXPECT_FALSE(widget.RedObj->activeSelf());
  h.StepSeconds(0.1);
  EXPECT_FALSE(widget.GreenProgress->gameObject().activeSelf());
  EXPECT_TRUE(widget.RedObj->activeSelf());

  ASSERT_TRUE(widget.SynergyWarringBtn);
  widget.SynergyWarringBtn->onClick.Invoke();
  // The toast is opened by the click but needs frames to load before GetUI can find it.
  h.Step(2);
  EXPECT_NE(ui().GetUI<Kestovar::PopupToastmessage>(), nullptr);
}

}  // namespace
}  // namespace vilcam
