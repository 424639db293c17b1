/*
 * Drives the tutorial system from StartTutorial through the loading of a map, the end of its steps
 * and the end hook. A test registers maps under their addresses, starts a key and then steps
 * frames, because a map arrives in a later frame and not inside the call. The fixture writes hooks
 * into the shared Journal and collects the values of the active property, so tests can compare
 * both order and number of events. Maps started while another runs wait in a queue, and the end
 * handlers run when that queue is empty.
 */
#include <algorithm>

#include "data/player/UserDataSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "tests/tutorial/TutorialTestBed.h"
#include "tutorial/TutorialSystem.h"

namespace tuttest {
namespace {

using Kestovar::TutorialMapBuilder;

bool Has(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

class TutorialSystemTest : public TutorialTestBed {
 protected:
  // The start hook and the subscription are in place before a test body runs. The tests count on a
  // single false at the head of propertyValues, ahead of any start.
  TutorialSystemTest() {
    tutorial().OnTutorialStart = [] { Journal().push_back("start hook"); };
    propertyDisposable =
        tutorial().IsActiveTutoProperty.Subscribe([this](bool on) { propertyValues.push_back(on); });
  }
  // The callback captures this and writes to propertyValues, so the subscription has to end before
  // the members are destroyed. A destructor body runs ahead of that.
  ~TutorialSystemTest() override { propertyDisposable.Dispose(); }

  // A map whose one step waits for the test.
  void WaitingMap(const std::string& address, int tutoNum) {
    Map(address, tutoNum, [](TutorialMapBuilder& map) { map.AddStep<WaitStep>("Wait"); });
  }
  void Complete(const std::string& address) {
    WaitStep* step = StepOf<WaitStep>(address, "Wait");
    // ASSERT leaves only this helper, not the test that called it; the test goes on with the step
    // not done.
    ASSERT_NE(step, nullptr) << address;
    step->Done();
  }
  int Logged(const std::string& call) const {
    // Counts exact matches wherever they stand; tests that care about order compare the whole
    // Journal instead.
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), call));
  }
  void AddEndHandler(const std::string& name) {
    // The name is captured by value because the handler runs long after this call has returned.
    // Handlers added this way pile up, while assigning OnTutorialEnd replaces them.
    tutorial().AddTutorialEndHandler([name] { Journal().push_back(name); });
  }

  engine::rx::Disposable propertyDisposable = engine::rx::Disposable::Empty();
  std::vector<bool> propertyValues;
};

TEST_F(TutorialSystemTest, AFirstStartClearsTheKeyAtOnceAndRunsTheMapOnceItHasLoaded) {
  WaitingMap("Tutorial_1", 1);
  tutorial().StartTutorial("1");
  // The key counts as seen before the map arrives; nothing runs inside the call.
  EXPECT_TRUE(Has(user().Tutorial, "1"));
  EXPECT_TRUE(user().saving);
  EXPECT_TRUE(tutorial().IsClearTuto("1"));
  EXPECT_FALSE(tutorial().IsActive(""));
  EXPECT_FALSE(tutorial().IsActiveTutoProperty.Value());
  // Both flying-bonus calls happen inside StartTutorial, before the load is delivered; the start
  // hook is not among them yet.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"CloseFlyAds", "ResetCoolTime"}));

  // One frame is enough to deliver the map and start it.
  h.Step();
  EXPECT_TRUE(tutorial().IsActive(""));
  EXPECT_TRUE(tutorial().IsActive("1"));
  EXPECT_TRUE(tutorial().IsActiveTutoProperty.Value());
  EXPECT_EQ(Logged("start hook"), 1);
  engine::GameObject* map = MapObject("Tutorial_1");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->transform().parent(), &uiRoot->transform());
  auto* canvas = map->GetComponent<engine::ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 32001);
  EXPECT_EQ(canvas->sortingLayerName(), "Top");
  EXPECT_EQ(tutorial().CurrentMap.get(), map->GetComponent<TutorialMap>());
  EXPECT_EQ(Errors(), 0);
}

TEST_F(TutorialSystemTest, AKeyWithoutAMapIsOnlyClearedAndClosesTheFlyingBonus) {
  // The bonus is put into a state that closing it must change, on to off and 12 to 0; otherwise
  // the checks below would pass without any work done.
  root.FlyADSystem().IsFlyAdsOn.Value(true);
  root.FlyADSystem().deltaTime = 12;
  AddEndHandler("end hook");
  tutorial().StartTutorial("104");
  EXPECT_TRUE(Has(user().Tutorial, "104"));
  EXPECT_FALSE(root.FlyADSystem().IsFlyAdsOn.Value());
  EXPECT_EQ(root.FlyADSystem().deltaTime, 0);
  EXPECT_TRUE(h.loader().Pending().empty());
  h.Step(2);
  // Unlike a key already seen, a new key without a map does not run the end handlers.
  EXPECT_EQ(Logged("end hook"), 0);
  EXPECT_EQ(propertyValues, (std::vector<bool>{false}));
  EXPECT_FALSE(tutorial().IsActive(""));
}

TEST_F(TutorialSystemTest, AKeyWithoutAMapLeavesARunningTutorialAsItWas) {
  WaitingMap("Tutorial_2", 2);
  tutorial().StartTutorial("2");
  h.Step();
  // Key 104 is not in the key table, so this start must touch neither the active property nor the
  // map of key 2.
  tutorial().StartTutorial("104");
  h.Step();
  EXPECT_TRUE(tutorial().IsActiveTutoProperty.Value());
  EXPECT_TRUE(tutorial().IsActive(""));
  // Keys no map exists for are never the running one.
  for (const char* key : {"6", "8"}) EXPECT_FALSE(tutorial().IsActive(key)) << key;
}

TEST_F(TutorialSystemTest, InitTutoForgetsAClearedKeyOnlyAndTutoClearAddsOnce) {
  user().Tutorial = {"3"};
  // Key 5 was never cleared, so nothing changes and no save is asked for.
  tutorial().InitTuto("5");
  EXPECT_FALSE(user().saving);
  EXPECT_EQ(user().Tutorial, std::vector<std::string>{"3"});
  tutorial().InitTuto("3");
  EXPECT_TRUE(user().saving);
  EXPECT_TRUE(user().Tutorial.empty());

  // Reset by hand, so that the next true can come only from TutoClear.
  user().saving = false;
  tutorial().TutoClear("9");
  EXPECT_TRUE(user().saving);
  tutorial().TutoClear("9");
  EXPECT_EQ(user().Tutorial, std::vector<std::string>{"9"});
  EXPECT_FALSE(tutorial().IsActive(""));
  EXPECT_TRUE(h.loader().Pending().empty());
}

TEST_F(TutorialSystemTest, ASecondTutorialWaitsBehindTheRunningOneAndStartsWhenItEnds) {
  WaitingMap("Tutorial_9", 9);
  WaitingMap("Tutorial_11", 11);
  AddEndHandler("end hook");
  tutorial().StartTutorial("9");
  h.Step();
  tutorial().StartTutorial("11");
  // The active key follows the latest StartTutorial, so "9" no longer answers although its map is
  // the one running.
  EXPECT_FALSE(tutorial().IsActive("9"));
  EXPECT_TRUE(tutorial().IsActive("11"));
  EXPECT_TRUE(Has(user().Tutorial, "9"));
  EXPECT_TRUE(Has(user().Tutorial, "11"));

  // Three frames are ample for the load; the second map is there, laid out on its canvas, but its
  // step must not have begun.
  h.Step(3);
  engine::GameObject* waiting = MapObject("Tutorial_11");
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->GetComponent<engine::ui::Canvas>()->sortingOrder(), 32001);
  EXPECT_FALSE(waiting->GetComponent<TutorialMap>()->IsRunning());
  EXPECT_FALSE(StepOf<WaitStep>("Tutorial_11", "Wait")->started);
  EXPECT_TRUE(StepOf<WaitStep>("Tutorial_9", "Wait")->started);
  ASSERT_EQ(tutorial().Active_ScenarioMap.size(), 2u);

  // Ending the first map takes it off the queue and starts the one behind it, within two frames.
  Complete("Tutorial_9");
  h.Step(2);
  EXPECT_EQ(MapObject("Tutorial_9"), nullptr);
  EXPECT_TRUE(StepOf<WaitStep>("Tutorial_11", "Wait")->started);
  EXPECT_TRUE(tutorial().IsActive(""));
  // The end of the first map cleared the active key, so the second, though running, answers only
  // to the empty key that asks for any tutorial.
  EXPECT_FALSE(tutorial().IsActive("11"));
  EXPECT_EQ(tutorial().ActiveTutorialKey, "");
  EXPECT_EQ(tutorial().CurrentMap.get(), nullptr);
  // The handlers wait for the whole queue, not for the map that was running when they were added.
  EXPECT_EQ(Logged("end hook"), 0);
  EXPECT_TRUE(tutorial().IsActiveTutoProperty.Value());
  // A map started from the queue is not a direct start.
  EXPECT_EQ(Logged("start hook"), 1);

  Complete("Tutorial_11");
  h.Step(2);
  EXPECT_EQ(Logged("end hook"), 1);
  // One true for two maps: the property must not drop to false in the gap between them.
  EXPECT_EQ(propertyValues, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(tutorial().IsActive(""));
  EXPECT_EQ(MapObject("Tutorial_11"), nullptr);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(TutorialSystemTest, ASeenKeyWhileNothingRunsRunsTheHandlersThereOnceInOrder) {
  user().Tutorial = {"2"};
  // Set by hand with no map running, so that the seen-key path has a true to turn off.
  tutorial().IsActiveTutoProperty.Value(true);
  AddEndHandler("first");
  AddEndHandler("second");
  tutorial().StartTutorial("2");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(tutorial().IsActiveTutoProperty.Value());
  // Running the handlers also empties the hook, which is why each is heard once.
  EXPECT_FALSE(tutorial().OnTutorialEnd);
  // A hook set after the call is not run by it, and no flying-bonus reset comes with a seen key.
  AddEndHandler("late");
  h.Step(2);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(h.loader().Pending().empty());

  // Setting the hook replaces every handler added before.
  Journal().clear();
  AddEndHandler("added 1");
  AddEndHandler("added 2");
  tutorial().OnTutorialEnd = [] { Journal().push_back("assigned"); };
  tutorial().StartTutorial("2");
  EXPECT_EQ(Journal(), std::vector<std::string>{"assigned"});
}

TEST_F(TutorialSystemTest, ASeenKeyWhileAMapRunsEndsItsCallerButKeepsTheTutorialShownAsRunning) {
  WaitingMap("Tutorial_3", 3);
  tutorial().StartTutorial("3");
  h.Step();
  // Marking key 4 as seen makes the next start skip its map and go straight to the end handlers,
  // while map 3 is still on screen.
  user().Tutorial.push_back("4");
  AddEndHandler("caller goes on");
  tutorial().StartTutorial("4");
  EXPECT_EQ(Logged("caller goes on"), 1);
  EXPECT_TRUE(tutorial().IsActiveTutoProperty.Value());
  EXPECT_TRUE(tutorial().IsActive(""));
  h.Step();
  EXPECT_TRUE(StepOf<WaitStep>("Tutorial_3", "Wait")->started);
  Complete("Tutorial_3");
  h.Step(2);
  EXPECT_FALSE(tutorial().IsActiveTutoProperty.Value());
}

TEST_F(TutorialSystemTest, AMapThatFinishesWhileStartingEndsCleanly) {
  // Both steps complete inside their own start, so the chain from start hook to end hook must
  // unwind within a single frame.
  Map("Tutorial_5", 5, [](TutorialMapBuilder& map) {
    map.AddStep<InstantStep>("One");
    map.AddStep<InstantStep>("Two");
  });
  tutorial().OnTutorialEnd = [] { Journal().push_back("end hook"); };
  tutorial().StartTutorial("5");
  h.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"CloseFlyAds", "ResetCoolTime", "start hook", "start One",
                                                 "start Two", "end hook"}));
  EXPECT_FALSE(tutorial().IsActive(""));
  EXPECT_FALSE(tutorial().IsActiveTutoProperty.Value());
  EXPECT_EQ(tutorial().ActiveTutorialKey, "");
  // Both steps reported in the frame of the start.
  EXPECT_EQ(Sequences(), (std::vector<int64_t>{1, 2}));
  // The end hook has already run by now; the check on the map object is made a frame later.
  h.Step();
  EXPECT_EQ(MapObject("Tutorial_5"), nullptr);
}

TEST_F(TutorialSystemTest, ATutorialStartedFromTheEndHookKeepsItsKey) {
  Map("Tutorial_5", 5, [](TutorialMapBuilder& map) { map.AddStep<InstantStep>("One"); });
  WaitingMap("Tutorial_3", 3);
  // The hook starts another tutorial while the first is still ending. The old key has to be
  // cleared before the hook runs, or the new key "3" would be wiped with it. Likewise the handler
  // added here must outlast the firing that added it.
  tutorial().OnTutorialEnd = [this] {
    tutorial().StartTutorial("3");
    AddEndHandler("after 3");
  };
  tutorial().StartTutorial("5");
  // This frame delivers map 5, runs it to its end and requests map 3, which arrives with the next
  // one.
  h.Step();
  EXPECT_EQ(tutorial().ActiveTutorialKey, "3");
  h.Step();
  EXPECT_TRUE(tutorial().IsActive("3"));
  Complete("Tutorial_3");
  h.Step();
  EXPECT_EQ(Logged("after 3"), 1);
}

TEST_F(TutorialSystemTest, AMapWithoutStepsEndsAtOnce) {
  Map("Tutorial_2", 2, [](TutorialMapBuilder&) {});
  AddEndHandler("end hook");
  tutorial().StartTutorial("2");
  h.Step(2);
  EXPECT_EQ(Logged("end hook"), 1);
  EXPECT_FALSE(tutorial().IsActive(""));
  EXPECT_EQ(MapObject("Tutorial_2"), nullptr);
  // With no step to complete, no sequence is reported either, yet the end handlers still run.
  EXPECT_TRUE(Sequences().empty());
}

TEST_F(TutorialSystemTest, AMapThatFailsToLoadEndsTheTutorialWithAnError) {
  // No template at "Tutorial_1".
  AddEndHandler("end hook");
  tutorial().StartTutorial("1");
  h.Step(2);
  EXPECT_EQ(Logged("end hook"), 1);
  EXPECT_FALSE(tutorial().IsActive(""));
  // The key was cleared before the load, and a failed load does not take that back.
  EXPECT_TRUE(Has(user().Tutorial, "1"));
  EXPECT_GE(Errors(), 1);
}

TEST_F(TutorialSystemTest, ALoadedObjectWithoutAMapIsQueuedAndNeverStarted) {
  // The object loads without trouble but carries no TutorialMap.
  h.catalog().RegisterTemplate(
      "Tutorial_1", "Tutorial_1", [](engine::GameObject&) {}, true);
  tutorial().StartTutorial("1");
  h.Step(3);
  EXPECT_TRUE(tutorial().IsActive("1"));
  EXPECT_EQ(tutorial().CurrentMap.get(), nullptr);
  // IsActive already answers for the queued object and its key, whereas the property turns on only
  // when a map really starts.
  EXPECT_FALSE(tutorial().IsActiveTutoProperty.Value());
  EXPECT_EQ(Logged("start hook"), 0);
}

TEST_F(TutorialSystemTest, EndTutoForAMapThatHasEndedDoesNothing) {
  WaitingMap("Tutorial_9", 9);
  WaitingMap("Tutorial_11", 11);
  tutorial().StartTutorial("9");
  h.Step();
  tutorial().StartTutorial("11");
  h.Step();
  engine::Ref<engine::GameObject> first(MapObject("Tutorial_9"));
  tutorial().EndTuto(*first);
  // The second call must recognise that this map has left the queue. If it simply removed the
  // front entry, it would end map 11, which has moved up.
  tutorial().EndTuto(*first);
  h.Step();
  ASSERT_EQ(tutorial().Active_ScenarioMap.size(), 1u);
  EXPECT_TRUE(StepOf<WaitStep>("Tutorial_11", "Wait")->started);
  EXPECT_TRUE(tutorial().IsActive(""));
}

TEST_F(TutorialSystemTest, InitLoadsEveryMapOutsideTheUi) {
  // Every address in the key table gets a template, since Init loads them all.
  for (const auto& [key, address] : tutorial().LoadMapData) WaitingMap(address, 0);
  tutorial().Init();
  h.Step();
  ASSERT_EQ(tutorial().scenarioMap.size(), 9u);
  EXPECT_EQ(tutorial().scenarioMap.front().id, "1");
  // Maps loaded by Init stay without a parent, unlike one loaded by StartTutorial, which hangs
  // under the UI root.
  EXPECT_EQ(tutorial().scenarioMap.front().inst->transform().parent(), nullptr);
  EXPECT_FALSE(tutorial().IsActive(""));
}

TEST_F(TutorialSystemTest, TheKeyTableHasTheNineMapsInOrder) {
  // Copied into a vector so that order is compared as well as content. 101 and 102 stand before 9,
  // so a table sorted by number or by text would fail.
  std::vector<std::pair<std::string, std::string>> rows(tutorial().LoadMapData.begin(),
                                                        tutorial().LoadMapData.end());
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{{"1", "Tutorial_1"},
                                                                    {"2", "Tutorial_2"},
                                                                    {"3", "Tutorial_3"},
                                                                    {"4", "Tutorial_4"},
                                                                    {"5", "Tutorial_5"},
                                                                    {"101", "Tutorial_AdsFree"},
                                                                    {"102", "Tutorial_StarterPack"},
                                                                    {"9", "Tutorial_9"},
                                                                    {"11", "Tutorial_11"}}));
  EXPECT_FALSE(tutorial().IsDirectBattle);
}

}  // namespace
}  // namespace tuttest
