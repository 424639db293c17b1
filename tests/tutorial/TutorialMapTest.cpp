/*
 * Runs small maps made of test steps through the real tutorial system and checks the order steps
 * start in, the events they report, and what is put back when a map ends or is skipped. A test
 * registers a map under its key, starts it, then lets waiting steps finish with Done() and steps
 * the harness so the runner can move on. The steps and the hooks write into one shared journal, so
 * its order shows which came first. Steps and maps are destroyed as they finish, so a pointer to
 * one must not be used after that.
 */
#include <algorithm>

#include "data/player/UserDataSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "screens/BottomComponent.h"
#include "screens/BottomStageComponent.h"
#include "screens/HUDBottom.h"
#include "tests/tutorial/TutorialTestBed.h"
#include "tests/tutorial/TutorialTestScreens.h"
#include "tutorial/TutorialMap.h"
#include "ui/UISystem.h"

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;

class TutorialMapTest : public TutorialTestBed {
 protected:
  // Starts the map of the key and steps the frame its load completes in.
  void Start(const std::string& key) {
    tutorial().StartTutorial(key);
    h.Step();
  }
  // Filters the journal down to the steps that started, in order. "start " is six characters, so
  // "start A" gives "A", while entries such as "skip hook" or "undo switch" are passed over.
  std::vector<std::string> Starts() const {
    std::vector<std::string> out;
    for (const auto& call : Journal())
      if (call.rfind("start ", 0) == 0) out.push_back(call.substr(6));
    return out;
  }
};

TEST_F(TutorialMapTest, StepsRunInHierarchyOrderAndGoOnlyOnceTheStepsUnderThemAreDone) {
  Map("Tutorial_2", 2, [](TutorialMapBuilder& map) {
    map.AddStep<WaitStep>("A");
    auto& b = map.AddStep<WaitStep>("B");
    map.AddShown(b, "BShown");
    // The second argument makes C a child of B's object. Destroying that object when B is done
    // would take C with it, which is the case this test is built around.
    map.AddStep<WaitStep>("C", &b.gameObject());
    auto& d = map.AddStep<WaitStep>("D");
    // Left active in the template: its per-frame work still waits for its turn.
    d.gameObject().SetActive(true);
  });
  Start("2");
  auto* a = StepOf<WaitStep>("Tutorial_2", "A");
  auto* b = StepOf<WaitStep>("Tutorial_2", "B");
  auto* c = StepOf<WaitStep>("Tutorial_2", "C");
  auto* d = StepOf<WaitStep>("Tutorial_2", "D");
  ASSERT_TRUE(a && b && c && d);
  // The raw pointers dangle once the runner destroys a step. These references read as null
  // instead, so the test can ask whether a step is gone without touching freed memory.
  engine::Ref<WaitStep> refA(a), refB(b), refC(c), refD(d);
  engine::Ref<engine::GameObject> mapObject(MapObject("Tutorial_2"));
  // Taken while B still waits for its turn, so the object can be followed from hidden to shown and
  // back to hidden.
  engine::Ref<engine::GameObject> shownB(b->activeList.front());

  h.Step(3);
  EXPECT_EQ(Starts(), std::vector<std::string>{"A"});
  EXPECT_GT(a->updates, 0);
  // One frame covers the whole handover: A is finished and destroyed, and B is started with its
  // shown object switched on.
  a->Done();
  h.Step();
  EXPECT_EQ(refA.get(), nullptr);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(shownB->activeSelf());

  h.Step(2);
  b->Done();
  h.Step();
  // B's object still holds C: it stays, with B switched off, until C is done.
  EXPECT_NE(refB.get(), nullptr);
  EXPECT_FALSE(b->enabled());
  EXPECT_FALSE(shownB->activeSelf());
  EXPECT_EQ(Starts(), (std::vector<std::string>{"A", "B", "C"}));
  // B's object is still active because C runs under it, so only the disabled component keeps B
  // from updating. An unchanged count over two frames proves that.
  const int bUpdates = b->updates;
  h.Step(2);
  EXPECT_EQ(b->updates, bUpdates);
  c->Done();
  h.Step();
  EXPECT_EQ(refC.get(), nullptr);
  EXPECT_EQ(refB.get(), nullptr);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_NE(mapObject.get(), nullptr);

  refD->Done();
  h.Step();
  EXPECT_EQ(refD.get(), nullptr);
  EXPECT_EQ(mapObject.get(), nullptr);
  // Each finished step reports its 1-based place in the map, and nesting does not alter the count:
  // A, B, C and D give 1, 2, 3, 4.
  EXPECT_EQ(Sequences(), (std::vector<int64_t>{1, 2, 3, 4}));
  for (const auto& e : *analytics) {
    if (e.name == "m_tutorial") {
      EXPECT_EQ(e.Int("idx"), 2);
    }
  }
  EXPECT_EQ(Errors(), 0);
}

TEST_F(TutorialMapTest, AStepWhoseObjectIsGoneCountsAsComplete) {
  Map("Tutorial_2", 2, [](TutorialMapBuilder& map) {
    map.AddStep<WaitStep>("A");
    map.AddStep<WaitStep>("B");
    map.AddStep<WaitStep>("C");
  });
  Start("2");
  // One step goes while it runs, another before its turn.
  engine::Destroy(&StepOf<WaitStep>("Tutorial_2", "A")->gameObject());
  // B is destroyed before it ever started, yet it takes up its place in the count: the starts are
  // A and C, while sequences 1 and 2 are both reported before C is done.
  engine::Destroy(&StepOf<WaitStep>("Tutorial_2", "B")->gameObject());
  h.Step(2);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(Sequences(), (std::vector<int64_t>{1, 2}));
  StepOf<WaitStep>("Tutorial_2", "C")->Done();
  h.Step();
  EXPECT_FALSE(tutorial().IsActive(""));
  EXPECT_EQ(Errors(), 0);
}

TEST_F(TutorialMapTest, EachStepIsActiveAtItsStartAndIdleBeforeItsTurn) {
  Map("Tutorial_2", 2, [](TutorialMapBuilder& map) {
    map.AddStep<WaitStep>("A");
    auto& late = map.AddStep<WaitStep>("Late");
    late.gameObject().SetActive(true);
  });
  Start("2");
  h.Step(5);
  auto* late = StepOf<WaitStep>("Tutorial_2", "Late");
  // Late's object is active from the template on, so the engine would update it in these five
  // frames. A count of zero shows that the map holds it back, not an inactive object.
  EXPECT_EQ(late->updates, 0);
  StepOf<WaitStep>("Tutorial_2", "A")->Done();
  h.Step(3);
  EXPECT_TRUE(late->activeAtStart);
  EXPECT_EQ(late->updatesBeforeTurn, 0);
  EXPECT_GT(late->updates, 0);
}

TEST_F(TutorialMapTest, AMapNumberedSixtyReportsAsTutorialOne) {
  // The key and the map's number differ here: the map is started as "1" and carries number 60, and
  // its events must say 1.
  Map("Tutorial_1", 60, [](TutorialMapBuilder& map) {
    map.AddStep<InstantStep>("One");
    map.AddStep<InstantStep>("Two");
    map.AddStep<WaitStep>("Three");
  });
  Start("1");
  // Instant steps finish as they start, so all three steps start within the single frame of
  // Start().
  EXPECT_EQ(Starts(), (std::vector<std::string>{"One", "Two", "Three"}));
  // A step reports when it is done, not when it starts: Three has started but still waits, so
  // there is no 3.
  EXPECT_EQ(Sequences(), (std::vector<int64_t>{1, 2}));
  for (const auto& e : *analytics) EXPECT_EQ(e.Int("idx"), 1);
  EXPECT_EQ(Count(*analytics, "m_tutorial"), Count(*attribution, "m_tutorial"));
}

// A map of five steps whose second waits, started directly.
class SkipTest : public TutorialMapTest {
 protected:
  // S1 finishes at once, so after Start("4") the map stands on S2. S3 to S5 would also finish at
  // once, so a skip that wrongly ran on through them would show up in the starts and sequences.
  SkipTest() {
    Map("Tutorial_4", 4, [](TutorialMapBuilder& map) {
      map.AddStep<InstantStep>("S1");
      auto& wait = map.AddStep<WaitStep>("S2");
      map.AddShown(wait, "Shown");
      map.AddStep<InstantStep>("S3");
      map.AddStep<InstantStep>("S4");
      map.AddStep<InstantStep>("S5");
    });
  }
  // Wraps the map's own skip action so that the journal notes the moment it is called, then passes
  // the call on. The map must already be started, since the action is taken from the live map
  // object.
  void Skip() {
    TutorialMap* map = MapObject("Tutorial_4")->GetComponent<TutorialMap>();
    map->skipAction = [inner = map->skipAction] {
      Journal().push_back("skip hook");
      if (inner) inner();
    };
    map->OnClickSkip();
  }
};

TEST_F(SkipTest, ASkipEndsTheMapReportingOnlyTheStepItWasOn) {
  tutorial().AddTutorialEndHandler([] { Journal().push_back("end hook"); });
  Start("4");
  engine::Ref<engine::GameObject> shown(StepOf<WaitStep>("Tutorial_4", "S2")->activeList.front());
  engine::Ref<engine::GameObject> mapObject(MapObject("Tutorial_4"));
  ASSERT_TRUE(shown->activeSelf());
  // Drops the starts of S1 and S2, so everything found in the journal from here on was caused by
  // the skip.
  Journal().clear();
  Skip();
  // No frame has passed since the click: for a directly started map the skip action and the end
  // handler both run inside OnClickSkip, in this order.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"skip hook", "end hook"}));
  EXPECT_FALSE(tutorial().IsActiveTutoProperty.Value());
  EXPECT_FALSE(tutorial().IsActive(""));
  // The skipped step was not done: what it showed stays until the map goes.
  EXPECT_TRUE(shown->activeSelf());
  h.Step(2);
  // 1 is S1, which finished, and 2 is S2, which was skipped. S3 to S5 report nothing.
  EXPECT_EQ(Sequences(), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(Count(*analytics, "m_tutorial_finish"), 1);
  EXPECT_EQ(Count(*attribution, "m_tutorial_finish"), 0);
  EXPECT_EQ(Starts(), std::vector<std::string>{});
  EXPECT_EQ(mapObject.get(), nullptr);
  EXPECT_EQ(shown.get(), nullptr);
  // Counted again after two more frames, because the runner of the skipped map must not announce
  // the end a second time.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "end hook"), 1);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(SkipTest, ASkipBringsTheHudBack) {
  // A HUD part slid out, a hidden world widget and a tab whose lock does not match the progress.
  root.UISystem().OpenUI<TestHudPart>();
  root.UISystem().LoadFloatingUI<TestWidget>();
  root.UISystem().OpenUI<HUDBottom>();
  h.Step();
  auto* part = root.UISystem().GetUI<TestHudPart>();
  auto* bottom = root.UISystem().GetUI<HUDBottom>();
  ASSERT_TRUE(part && bottom && bottom->heroBtn && bottom->farmBtn);
  root.UISystem().ScreenAction(false, Kestovar::UIBase::HUDType::All);
  root.UISystem().SetFloatingUIActiveAll(false);
  // Unlocks the hero tab against the progress. It has to be locked again after the skip, which
  // shows that the locks are worked out anew and not just left alone.
  bottom->heroBtn->Set(false);
  user().Tutorial.push_back("2");
  ASSERT_FALSE(part->IsScreenAction());
  ASSERT_FALSE(root.UISystem().FloatingContainer<TestWidget>()->activeSelf());

  Start("4");
  Skip();
  EXPECT_TRUE(part->IsScreenAction());
  EXPECT_TRUE(root.UISystem().FloatingContainer<TestWidget>()->activeSelf());
  // The hero gacha is not open yet, the farm is.
  EXPECT_TRUE(bottom->heroBtn->LockState());
  EXPECT_FALSE(bottom->farmBtn->LockState());
  EXPECT_TRUE(bottom->stageBtn->LockState());
}

TEST_F(SkipTest, SkippingADirectlyStartedMapKeepsTheMapWaitingBehindIt) {
  Map("Tutorial_11", 11, [](TutorialMapBuilder& map) { map.AddStep<WaitStep>("Wait"); });
  tutorial().AddTutorialEndHandler([] { Journal().push_back("end hook"); });
  Start("4");
  tutorial().StartTutorial("11");
  h.Step();
  // "4" is running and "11" is queued behind it, so the skip below must remove one entry and not
  // empty the list.
  ASSERT_EQ(tutorial().Active_ScenarioMap.size(), 2u);
  Skip();
  h.Step(3);
  // The map behind it started, and is neither ended nor lost by the runner of the skipped map.
  auto* waiting = StepOf<WaitStep>("Tutorial_11", "Wait");
  ASSERT_NE(waiting, nullptr);
  EXPECT_TRUE(waiting->started);
  EXPECT_TRUE(tutorial().IsActive(""));
  EXPECT_TRUE(tutorial().IsActiveTutoProperty.Value());
  // The end handler belongs to the end of the whole queue, not of each map, so it stays silent
  // while "11" runs and is called once when that is done.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "end hook"), 0);
  waiting->Done();
  h.Step(2);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "end hook"), 1);
  EXPECT_FALSE(tutorial().IsActive(""));
}

TEST_F(SkipTest, ASkipOfAMapStartedFromTheQueueEndsItThroughItsRunner) {
  Map("Tutorial_11", 11, [](TutorialMapBuilder& map) { map.AddStep<WaitStep>("Wait"); });
  Map("Tutorial_3", 3, [](TutorialMapBuilder& map) { map.AddStep<WaitStep>("Wait"); });
  Start("3");
  tutorial().StartTutorial("11");
  h.Step();
  // Finishing "3" is what makes the queue start "11", as opposed to a direct start by
  // StartTutorial.
  StepOf<WaitStep>("Tutorial_3", "Wait")->Done();
  h.Step();
  // "11" runs from the queue: it has no skip hook, its runner ends it.
  TutorialMap* queued = MapObject("Tutorial_11")->GetComponent<TutorialMap>();
  ASSERT_TRUE(queued->IsRunning());
  EXPECT_FALSE(static_cast<bool>(queued->skipAction));
  queued->OnClickSkip();
  // Unlike a directly started map, this one is still active right after the click and goes only in
  // the frames that follow.
  EXPECT_TRUE(tutorial().IsActive(""));
  h.Step(2);
  EXPECT_FALSE(tutorial().IsActive(""));
  EXPECT_EQ(MapObject("Tutorial_11"), nullptr);
}

TEST_F(TutorialMapTest, ASkipPutsBackWhatTheMapsStepsLeftChanged) {
  engine::Time::timeScale(1);
  Map("Tutorial_2", 2, [](TutorialMapBuilder& map) {
    map.AddStep<SwitchOnStep>("On");
    map.AddStep<TimeScaleStep>("Freeze");
    map.AddStep<WaitStep>("Wait");
  });
  Start("2");
  EXPECT_TRUE(gSwitch);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  MapObject("Tutorial_2")->GetComponent<TutorialMap>()->OnClickSkip();
  // Checked without stepping a frame: the switch and the time scale are put back within the click
  // itself.
  EXPECT_FALSE(gSwitch);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TutorialMapTest, AMapThatEndsNormallyUndoesOnlyWhatNoLaterStepPutBack) {
  // A starting scale of 1.5 differs from the 1 that the Back step sets, so the final value tells
  // whether the map's end wrongly restored the scale over that step.
  engine::Time::timeScale(1.5f);
  Map("Tutorial_2", 2, [](TutorialMapBuilder& map) {
    map.AddStep<SwitchOnStep>("On");
    map.AddStep<SwitchOffStep>("Off");
    map.AddStep<SwitchOnStep>("OnAgain");
    map.AddStep<TimeScaleStep>("Freeze");
    auto& back = map.AddStep<TimeScaleStep>("Back");
    back.value = 1;
    back.restores = true;
    map.AddStep<WaitStep>("Wait");
  });
  Start("2");
  EXPECT_TRUE(gSwitch);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  StepOf<WaitStep>("Tutorial_2", "Wait")->Done();
  h.Step();
  EXPECT_FALSE(gSwitch);
  // The step that set the scale back was the last word on it.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // On was already answered by Off, so only OnAgain is left to undo: two switches on, one undo.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "undo switch"), 1);
}

TEST_F(TutorialMapTest, AFrozenMapEndingByItsLastStepReturnsToItsStartingTimeScale) {
  // Not the usual 1, so the test tells a return to the remembered scale from a plain reset to 1.
  engine::Time::timeScale(1.5f);
  Map("Tutorial_2", 2, [](TutorialMapBuilder& map) {
    map.AddStep<TimeScaleStep>("Freeze");
    map.AddStep<WaitStep>("Wait");
  });
  Start("2");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  StepOf<WaitStep>("Tutorial_2", "Wait")->Done();
  // The map has to move on in this frame although the time scale is 0.
  h.Step();
  EXPECT_EQ(engine::Time::timeScale(), 1.5f);
}

TEST_F(TutorialMapTest, AStepMissingItsRegisterWaitsWithAnErrorAndTheSkipButtonShown) {
  Map("Tutorial_2", 2, [](TutorialMapBuilder& map) {
    auto& step = map.AddStep<TargetStep>("FindStage");
    // The test registers no object for this ident, so the step finds no target when it starts.
    step.id = TutorialIdent::StageBtn;
  });
  Start("2");
  auto* step = StepOf<TargetStep>("Tutorial_2", "FindStage");
  TutorialMap* map = MapObject("Tutorial_2")->GetComponent<TutorialMap>();
  EXPECT_TRUE(step->missing);
  EXPECT_FALSE(step->Complete);
  // Exactly one error is required before the loop below, which keeps only the verdict on the last
  // error it meets.
  ASSERT_EQ(Errors(), 1);
  bool named = false;
  for (const auto& entry : h.logs())
    if (entry.type == engine::LogType::Error)
      named = entry.message.find("FindStage") != std::string::npos &&
              entry.message.find("StageBtn") != std::string::npos;
  EXPECT_TRUE(named);
  ASSERT_TRUE(map->skipBtn);
  EXPECT_TRUE(map->skipBtn->gameObject().activeInHierarchy());
  // The skip button answers a real tap above everything else of the map.
  h.Step();
  EXPECT_TRUE(h.Tap(*map->skipBtn));
  h.Step(2);
  EXPECT_FALSE(tutorial().IsActive(""));
}

TEST_F(TutorialMapTest, TheSkipButtonIsHiddenUntilAStepShowsIt) {
  Map("Tutorial_2", 2, [](TutorialMapBuilder& map) { map.AddStep<WaitStep>("Wait"); });
  Start("2");
  TutorialMap* map = MapObject("Tutorial_2")->GetComponent<TutorialMap>();
  ASSERT_TRUE(map->skipBtn);
  EXPECT_FALSE(map->skipBtn->gameObject().activeSelf());
  // Its canvas takes every touch meanwhile.
  EXPECT_TRUE(h.TapScreen({540, 960}));
}

}  // namespace
}  // namespace tuttest
