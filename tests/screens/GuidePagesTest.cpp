// The navigator arrow, the focus arrows, the fever drag, the coin page and the event dim on the main
// screens' test bed with its village.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "core/Utility.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "progression/NavigatorSystem.h"
#include "screens/PageEventDim.h"
#include "screens/PageFever.h"
#include "screens/PageFeverInsertCoin.h"
#include "screens/PageNavigator.h"
#include "screens/PopupFocusArrow.h"
#include "tests/screens/ScreensTestBed.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

namespace {

using Phase = Kestovar::UIBase::ShowPhase;

// Opens screens through the UI system over a standing village and supplies targets for the arrows.
// The helpers step frames themselves where a screen needs time to appear.
class GuidePagesTest : public screenstest::ScreensTestBed {
 protected:
  GuidePagesTest() {
    Village();
    // The arrow's place is read through the main camera into the main canvas.
    camera->cam->gameObject().tag("MainCamera");
    root->MainCanvas = uiRoot->GetComponent<engine::ui::Canvas>();
  }

  template <class T>
  T& Open() {
    // The screen may not exist when OpenUI returns, so it is looked up again in every frame until
    // its object is active. EXPECT is used because ASSERT cannot return from a function that has a
    // result.
    ui().OpenUI<T>();
    T* screen = nullptr;
    EXPECT_TRUE(h.StepUntil(
        [&] {
          screen = ui().GetUI<T>();
          return screen && screen->gameObject().activeSelf();
        },
        3));
    return *screen;
  }
  template <class T>
  bool Closed() {
    T* screen = ui().GetUI<T>();
    // A screen that has started to hide counts as closed, so a test can check the decision to
    // close without waiting for the hide to finish. A test that needs the object inactive waits
    // for that separately.
    return !screen || !screen->gameObject().activeSelf() || screen->showPhase() == Phase::Hiding;
  }

  // A navigation target: a box of the given size around the position.
  NavigatorSystem::NaviData Target(engine::Vector3 at, engine::Vector2 size = {1, 1}, int facility = 1) {
    auto object = engine::GameObject::Create("Target" + std::to_string(targets.size()));
    object->transform().position(at);
    auto& box = object->AddComponent<engine::BoxCollider2D>();
    box.size = size;
    // The object is kept in the list so that a test can destroy its latest target later.
    targets.push_back(object);
    NavigatorSystem::NaviData data;
    data.collider = &box;
    data.position = &object->transform();
    data.facilityIdx = facility;
    return data;
  }
  NavigatorSystem& navigator() { return root->NavigatorSystem(); }
  void AddNavi(const NavigatorSystem::NaviData& d) {
    // Removal goes by facility and slot, which is why a test with two targets gives them different
    // facility numbers.
    navigator().AddNavi(d.collider.get(), d.position.get(), d.facilityIdx, d.slotIdx);
  }
  // A reference that is unset or whose object is gone counts as off, just like an inactive object.
  static bool On(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

  std::vector<engine::Ref<engine::GameObject>> targets;
};

// ---- Navigator

struct ViewCase {
  const char* name;
  // Centre of the target in world units. The box is 1 by 1, so its edges lie half a unit away from
  // it.
  engine::Vector3 at;
  bool arrow;
};

// Runs the visibility test once for each target position listed below, with the target added after
// the page is open.
class NavigatorViewTest : public GuidePagesTest, public ::testing::WithParamInterface<ViewCase> {};

// The camera shows 9 units up and down and 9 x 9/16 sideways; the test uses 70% of that.
TEST_P(NavigatorViewTest, TheArrowShowsExactlyWhenTheTargetLeavesTheCentralPartOfTheView) {
  const ViewCase& c = GetParam();
  PageNavigator& page = Open<PageNavigator>();
  AddNavi(Target(c.at));
  h.Step(2);
  EXPECT_EQ(On(page.naviRoot), c.arrow);
  EXPECT_EQ(camera->cam->orthographicSize, 9) << "the camera keeps its size";
}

INSTANTIATE_TEST_SUITE_P(Targets, NavigatorViewTest,
                         ::testing::Values(ViewCase{"Centre", {0, 0, 0}, false},
                                           ViewCase{"TouchingTheCentralWidth", {3.8f, 0, 0}, false},
                                           ViewCase{"OnScreenBesideTheCentralWidth", {4.5f, 0, 0}, true},
                                           ViewCase{"TouchingTheCentralHeight", {0, 6.5f, 0}, false},
                                           ViewCase{"OnScreenAboveTheCentralHeight", {0, 7.2f, 0}, true},
                                           ViewCase{"FarLeft", {-30, 2, 0}, true}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                           // The case's name becomes part of the test's name, so it must be unique
                           // and made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST_F(GuidePagesTest, TheArrowPointsAtTheTargetAndStaysInsideItsMargins) {
  PageNavigator& page = Open<PageNavigator>();
  h.Step(2);
  const engine::Rect rect = page.gameObject().rectTransform()->rect();
  // With an empty rectangle all four margins would be zero and the comparisons below would prove
  // nothing.
  ASSERT_GT(rect.width, 0);
  // Margins are shares of the page measured from its centre. A page 1000 wide would let the arrow
  // go from -300 to 300; the top share is 0.2 instead of 0.3, which leaves more room above.
  EXPECT_FLOAT_EQ(page.boundsMinX, -0.3f * rect.width);
  EXPECT_FLOAT_EQ(page.boundsMaxX, 0.3f * rect.width);
  EXPECT_FLOAT_EQ(page.boundsMinY, -0.3f * rect.height);
  EXPECT_FLOAT_EQ(page.boundsMaxY, 0.2f * rect.height);

  struct Case {
    const char* name;
    engine::Vector3 at;
    float rotation;  // of the arrow picture, in degrees modulo 360
  };
  // Angles grow counter-clockwise from up: above is 0, left 90, below 180 and right 270.
  for (const Case& c : {Case{"right", {4.5f, 0, 0}, 270}, Case{"above", {0, 40, 0}, 0},
                        Case{"below", {0, -40, 0}, 180}, Case{"left", {-30, 0, 0}, 90}}) {
    SCOPED_TRACE(c.name);
    // Emptying the list first makes the target added next its first entry, the one the page
    // follows.
    navigator().listNavi.clear();
    AddNavi(Target(c.at));
    h.Step(2);
    ASSERT_TRUE(On(page.naviRoot));
    const float z = page.bg->transform().eulerAngles().z;
    // Adding 720 before the remainder brings a negative angle into the range from 0 to 360: -90
    // becomes 630 and then 270.
    EXPECT_NEAR(std::fmod(z + 720.0f, 360.0f), c.rotation, 0.5f);
    const engine::Vector3 local = page.naviRoot->transform().localPosition();
    EXPECT_GE(local.x, page.boundsMinX - 0.01f);
    EXPECT_LE(local.x, page.boundsMaxX + 0.01f);
    EXPECT_GE(local.y, page.boundsMinY - 0.01f);
    EXPECT_LE(local.y, page.boundsMaxY + 0.01f);
  }
  // Up, it stops at the wider top margin; down, at the bottom one.
  navigator().listNavi.clear();
  AddNavi(Target({0, 40, 0}));
  h.Step(2);
  EXPECT_NEAR(page.naviRoot->transform().localPosition().y, page.boundsMaxY, 0.01f);
  navigator().listNavi.clear();
  AddNavi(Target({0, -40, 0}));
  h.Step(2);
  EXPECT_NEAR(page.naviRoot->transform().localPosition().y, page.boundsMinY, 0.01f);

  // Far left: on the left side, where the line from the centre to the target crosses it.
  navigator().listNavi.clear();
  AddNavi(Target({-30, 2, 0}));
  h.Step(2);
  const engine::Vector2 p = Kestovar::Utility::worldToLocalUISpace(root->GetMainCanvasTR(), {-30, 2, 0});
  // The target has to lie beyond the left margin, or the line towards it would not cross that side
  // and the height below would not apply.
  ASSERT_LT(p.x, page.boundsMinX);
  const engine::Vector3 local = page.naviRoot->transform().localPosition();
  EXPECT_NEAR(local.x, page.boundsMinX, 0.01f);
  // Similar triangles from the centre give the height. For a target at (-900, 60) and a margin of
  // -300 it would be 60 * -300 / -900 = 20.
  EXPECT_NEAR(local.y, p.y * page.boundsMinX / p.x, 0.01f);
}

TEST_F(GuidePagesTest, NoArrowWithoutATargetAModeOrOutsideATutorial) {
  PageNavigator& page = Open<PageNavigator>();
  h.Step(2);
  EXPECT_FALSE(On(page.naviRoot)) << "no target";
  AddNavi(Target({-30, 0, 0}));
  h.Step(2);
  ASSERT_TRUE(On(page.naviRoot));

  // The stub says yes to an empty key and no to a named one, so the arrow hides on the general
  // question and not on one particular tutorial.
  root->tutorialActive = [](std::string_view key) { return key.empty(); };
  h.Step();
  EXPECT_FALSE(On(page.naviRoot)) << "a tutorial runs";
  root->tutorialActive = [](std::string_view) { return false; };
  h.Step();
  // The arrow has to come back before the next condition is tried, so that each disappearance has
  // a single cause.
  ASSERT_TRUE(On(page.naviRoot));

  root->InGameSystem().CurInGame = nullptr;
  h.Step();
  EXPECT_FALSE(On(page.naviRoot)) << "no current mode";
  // The mode is put back because the destroyed target below must be the sole reason for the arrow
  // to go.
  root->InGameSystem().CurInGame = village;
  h.Step();
  ASSERT_TRUE(On(page.naviRoot));

  // A target destroyed while the page holds it is no target; reading it is safe.
  engine::Destroy(targets.back().get());
  h.Step(2);
  EXPECT_FALSE(On(page.naviRoot));
  EXPECT_EQ(page.targetCollider.get(), nullptr);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(GuidePagesTest, TheListsChangesAreReadAndATapTakesTheCameraToTheTarget) {
  PageNavigator& page = Open<PageNavigator>();
  auto first = Target({-30, 0, 0}, {1, 1}, 1);
  auto second = Target({25, 3, 0}, {1, 1}, 2);
  AddNavi(first);
  AddNavi(second);
  // No frame passes between adding and reading: the page takes its target inside the list's change
  // call.
  EXPECT_EQ(page.targetTrans.get(), first.position.get());
  navigator().RemoveNavi(1, 0);
  EXPECT_EQ(page.targetTrans.get(), second.position.get()) << "the new first target";
  h.Step(2);
  ASSERT_TRUE(On(page.naviRoot));
  ASSERT_TRUE(h.Tap(*page.naviBtn));
  // These are the goals handed to the camera, not its present place, so no frames are needed for
  // the move.
  EXPECT_EQ(camera->focusTargetPos.x, 25);
  EXPECT_EQ(camera->focusTargetPos.y, 3);
  EXPECT_EQ(camera->focusSize, camera->zoomOutSize);
  navigator().RemoveNavi(2, 0);
  // The target is dropped with the removal itself, but the arrow is switched off in a later frame,
  // hence the step before it is checked.
  EXPECT_EQ(page.targetCollider.get(), nullptr);
  h.Step();
  EXPECT_FALSE(On(page.naviRoot));

  // A new game stage drops the page's action: later changes are not its to hear.
  navigator().Clear();
  // With the action gone, the target added next cannot reach the page, whose collector of targets
  // stays empty.
  EXPECT_FALSE(navigator().OnChangeList);
  AddNavi(Target({-30, 0, 0}));
  EXPECT_EQ(page.targetCollider.get(), nullptr);
}

// ---- Focus arrows

TEST_F(GuidePagesTest, AFocusArrowHidesAtTheNextCameraTouchWithItsHandlerRegisteredOnce) {
  PopupFocusArrow& popup = Open<PopupFocusArrow>();
  auto target = engine::GameObject::Create("Quest");
  target->transform().position({2, 3, 5});
  popup.ShowQuestFocusArrow(&target->transform(), 1.5f, 0);
  // The same index again reuses the arrow at that index and must not register the camera handler
  // twice.
  popup.ShowQuestFocusArrow(&target->transform(), 1.5f, 0);
  ASSERT_EQ(popup.arrow.size(), 1u);
  EXPECT_TRUE(popup.arrow[0]->gameObject().activeSelf());
  const engine::Vector3 at = popup.arrow[0]->position();
  EXPECT_FLOAT_EQ(at.x, 2);
  // The offset is added to the target's height, 3 + 1.5 = 4.5, while the target's depth of 5 is
  // replaced by 0.
  EXPECT_FLOAT_EQ(at.y, 4.5f);
  EXPECT_FLOAT_EQ(at.z, 0);
  EXPECT_EQ(camera->onStartEveryTouch.listenerCount(), 1);
  EXPECT_TRUE(popup.addEvent);

  // Something else moves the arrow; it is back on its target the next frame.
  popup.arrow[0]->position({9, 9, 0});
  h.Step();
  EXPECT_FLOAT_EQ(popup.arrow[0]->position().y, 4.5f);

  // The handler takes itself off the event while the event is being invoked, so the count is
  // already 0 when the call returns.
  camera->onStartEveryTouch.Invoke();
  EXPECT_EQ(camera->onStartEveryTouch.listenerCount(), 0);
  EXPECT_FALSE(popup.addEvent);
  EXPECT_TRUE(h.StepUntil([&] { return !popup.gameObject().activeSelf(); }, 2));
}

TEST_F(GuidePagesTest, TheListFormGivesEveryTargetItsOwnArrowAndAWrongIndexIsIgnored) {
  PopupFocusArrow& popup = Open<PopupFocusArrow>();
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<engine::Transform*> list;
  for (int i = 0; i < 3; ++i) {
    objects.push_back(engine::GameObject::Create("Target" + std::to_string(i)));
    // Targets stand at x = 0, 4 and 8 and at height 1; with an offset of 1 the arrows belong at
    // height 2.
    objects.back()->transform().position({static_cast<float>(i) * 4, 1, 0});
    list.push_back(&objects.back()->transform());
  }
  popup.ShowQuestFocusArrow(list, 1);
  ASSERT_EQ(popup.arrow.size(), 3u);
  // All arrows are moved away first, so their places after the step prove that the popup puts back
  // each one and not just the first.
  for (auto& a : popup.arrow) a->position({-50, -50, 0});
  h.Step();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(popup.arrow[i]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(popup.arrow[i]->position().x, i * 4.0f);
    EXPECT_FLOAT_EQ(popup.arrow[i]->position().y, 2);
  }
  EXPECT_EQ(camera->onStartEveryTouch.listenerCount(), 1);

  // Fewer targets: the spare arrows hide.
  popup.ShowQuestFocusArrow(std::vector<engine::Transform*>{list[2]}, 0);
  EXPECT_TRUE(popup.arrow[0]->gameObject().activeSelf());
  EXPECT_FALSE(popup.arrow[1]->gameObject().activeSelf());
  EXPECT_FALSE(popup.arrow[2]->gameObject().activeSelf());

  const int errors = Errors();
  // With three arrows, 3 is one past the last index and -1 is before the first. Each call reports
  // one error and leaves the arrows as they are.
  popup.ShowQuestFocusArrow(list[0], 0, 3);
  popup.ShowQuestFocusArrow(list[0], 0, -1);
  EXPECT_EQ(Errors(), errors + 2);
  EXPECT_FALSE(popup.arrow[1]->gameObject().activeSelf());

  // Released with its handler still on the camera, the popup takes the handler along.
  engine::Destroy(&popup.gameObject());
  h.Step();
  EXPECT_EQ(camera->onStartEveryTouch.listenerCount(), 0);
}

TEST_F(GuidePagesTest, TheArrowsPicturesHideWhileATutorialRuns) {
  PopupFocusArrow& popup = Open<PopupFocusArrow>();
  auto a = engine::GameObject::Create("A");
  auto b = engine::GameObject::Create("B");
  popup.ShowQuestFocusArrow({&a->transform(), &b->transform()}, 0);
  // Two pictures for each of the two arrows. Those of the second arrow must be in the array too,
  // or they would stay visible during a tutorial.
  ASSERT_EQ(popup.arrowObjArr.size(), 4u) << "the pictures of both arrows, the copy's too";
  auto& tutorial = root->TutorialSystem();
  // The pictures change inside the property's notification, so no frame is stepped before they are
  // checked.
  tutorial.IsActiveTutoProperty.Value(true);
  for (auto& o : popup.arrowObjArr) EXPECT_FALSE(o->activeSelf());
  tutorial.IsActiveTutoProperty.Value(false);
  for (auto& o : popup.arrowObjArr) EXPECT_TRUE(o->activeSelf());
  // Once the popup has hidden it hears the tutorial no more.
  camera->onStartEveryTouch.Invoke();
  ASSERT_TRUE(h.StepUntil([&] { return !popup.gameObject().activeSelf(); }, 2));
  tutorial.IsActiveTutoProperty.Value(true);
  // The pictures' own flags stay on although the popup above them is inactive, which shows that
  // the new value no longer reached it.
  for (auto& o : popup.arrowObjArr) EXPECT_TRUE(o->activeSelf());
}

// ---- Fever

struct CountingEntries : engine::anim::StateBehaviour {
  // Entries are counted as they happen, because a state entered twice looks the same afterwards as
  // one entered once.
  void OnStateEnter(engine::anim::Animator&, const engine::StateInfo& state) override {
    if (state.IsName("ScaleShow")) ++count;
  }
  int count = 0;
};

// Opens the fever page with a listener that counts deletions and drives it with a pointer: press,
// move, release.
class FeverPageTest : public GuidePagesTest {
 protected:
  PageFever& OpenFever() {
    // The listener is handed over with the opening request, and a second opening adds it again.
    // The counter itself runs through the whole test.
    ui().OpenUI<PageFever>([this](PageFever& page) { page.AddDeleteListener([this] { ++deleted; }); });
    PageFever* page = nullptr;
    EXPECT_TRUE(h.StepUntil(
        [&] {
          page = ui().GetUI<PageFever>();
          // Waits for the Shown phase and not just for an active object, so no test starts its
          // drag while the page is still appearing.
          return page && page->showPhase() == Phase::Shown;
        },
        3));
    return *page;
  }
  engine::Vector2 Inside(PageFever& page) {
    // Taken from the collector's picture, so the drop hits it wherever the layout puts it.
    return h.ScreenPointOf(*page.CollectorRect->gameObject().GetComponent<engine::ui::Image>());
  }
  // The frames from the release until the page starts to hide, and its timer then.
  int FramesToHide(PageFever& page, float& timerThen) {
    for (int frame = 1; frame <= 120; ++frame) {
      h.Step();
      if (page.showPhase() == Phase::Hiding || !page.gameObject().activeSelf()) {
        // The timer is read in the very frame in which the hide is noticed, because the caller
        // checks it to within one frame.
        timerThen = page.timeDelta;
        return frame;
      }
    }
    return -1;
  }
  int deleted = 0;
};

TEST_F(FeverPageTest, AReleaseOutsideTheCollectorDeletesNothingAndThePageStillEnds) {
  PageFever& page = OpenFever();
  EXPECT_EQ(page.canvas()->sortingOrder(), PageFever::SortingOrder);
  h.PointerDown({100, 1700});
  h.Step();
  h.PointerMove({120, 1650});
  h.Step();
  EXPECT_EQ(page.dust->transform().position().x, 120) << "the dust follows the finger";
  h.PointerUp({120, 1650});
  h.Step();
  EXPECT_TRUE(page.disable);
  EXPECT_FALSE(On(page.dust));
  EXPECT_TRUE(On(page.Collector));
  float timer = 0;
  const int frames = FramesToHide(page, timer);
  EXPECT_GT(timer, page.HideTime);
  // One frame of 1/60 second earlier the timer must not have passed the limit. With a limit of
  // 0.5, 0.51 would pass and 0.53 would be a frame late.
  EXPECT_LE(timer - 1.0f / 60, page.HideTime + 1e-4f) << "the first frame past the time, not later";
  EXPECT_GT(frames, 15);
  EXPECT_EQ(deleted, 0);
}

TEST_F(FeverPageTest, ADropInsideDeletesOnceAndEveryEntryPlaysTheCollectorsShow) {
  PageFever& page = OpenFever();
  auto counter = std::make_shared<CountingEntries>();
  page.CollectorAni->AddBehaviour(counter);
  const engine::Vector2 inside = Inside(page);
  h.PointerDown({100, 1700});
  h.Step();
  h.PointerMove(inside);
  h.Step(2);
  EXPECT_TRUE(page.InDust);
  // The drag leaves the collector and enters it again without a release, so the show has to play a
  // second time.
  h.PointerMove({100, 1700});
  h.Step(2);
  EXPECT_FALSE(page.InDust);
  h.PointerMove(inside);
  h.Step(2);
  EXPECT_EQ(counter->count, 2) << "once per entry";
  h.PointerUp(inside);
  h.Step();
  EXPECT_EQ(deleted, 1);
  // The listener is dropped once it has run, so the half second that follows cannot delete again.
  EXPECT_FALSE(page.OnDelete);
  h.StepSeconds(0.5);
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(Closed<PageFever>());

  // Opened again, the page starts afresh.
  ASSERT_TRUE(h.StepUntil([&] { return !page.gameObject().activeSelf(); }, 2));
  PageFever& again = OpenFever();
  EXPECT_FALSE(again.disable);
  EXPECT_EQ(again.timeDelta, 0);
  EXPECT_FALSE(On(again.Collector));
  EXPECT_TRUE(On(again.dust));
  // A timer or release state left over from the first run would make the page hide within these
  // frames.
  h.Step(5);
  EXPECT_FALSE(Closed<PageFever>());
}

TEST_F(FeverPageTest, InTheTutorialTheDustShowsOnlyWithThePress) {
  PageFever& page = OpenFever();
  // Tutorial mode takes the dust away at once, and the press brings it back.
  page.TutorialMode(true);
  EXPECT_FALSE(On(page.dust));
  h.PointerDown({300, 900});
  h.Step();
  EXPECT_TRUE(On(page.dust));
  page.TutorialMode(false);
}

// ---- Coin and dim

TEST_F(GuidePagesTest, TheCoinPagePlaysItsAnimationOnceAndHidesAtItsEnd) {
  PageFeverInsertCoin& page = Open<PageFeverInsertCoin>();
  auto entry = page.coinSkeleton->GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->animationName, "Coin_Show");
  EXPECT_FALSE(entry->loop);
  // 0.8 and then 0.3 of the animation's length make 1.1, so the end lies between the two checks.
  h.StepSeconds(entry->duration * 0.8);
  EXPECT_FALSE(Closed<PageFeverInsertCoin>());
  h.StepSeconds(entry->duration * 0.3);
  EXPECT_TRUE(Closed<PageFeverInsertCoin>());
}

TEST_F(GuidePagesTest, TheEventDimSortsItselfIntoTheWorldLayerAtTheEndOfItsFirstFrame) {
  // Opening has already stepped the page past its first frame, so the sorting can be read straight
  // away.
  PageEventDim& page = Open<PageEventDim>();
  engine::ui::Canvas* canvas = page.canvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingLayerName(), "InGame");
  EXPECT_EQ(canvas->sortingOrder(), 0);
}

}  // namespace
