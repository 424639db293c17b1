/*
 * Checks how the screen manager loads, caches, finds and releases screens. An open makes a cache
 * entry at once, but the screen exists after a later step, when waiters and load callbacks run; a
 * cached screen goes through the same set-up inside the call. Much of the suite covers what
 * happens in between: several opens during one load, failed loads, and an unload that overtakes a
 * load. The rest checks showing and hiding everything and the list of localize refreshers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ILocalizeRefresh.h"
#include "core/ILocalizeRefresh.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "tests/ui/UITestBed.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/PopupTemplateBuilder.h"

using namespace uitest;
using Kestovar::UIBase;

namespace {

using UISystemTest = UITestBed;

TEST_F(UISystemTest, OpenLoadsTheAddressParentsItUnderItsRootAndShowsIt) {
  PopupA* seen = nullptr;
  ui.OpenUI<PopupA>([&](PopupA& p) { seen = &p; });
  EXPECT_TRUE(ui.IsCached<PopupA>());
  EXPECT_EQ(ui.GetUI<PopupA>(), nullptr);  // still loading
  h.Step();
  PopupA* popup = ui.GetUI<PopupA>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(seen, popup);
  EXPECT_EQ(popup->transform().parent(), &uiRoot->transform());
  EXPECT_TRUE(popup->gameObject().activeSelf());

  // The class decides the parent: a popup goes under uiRoot, this HUD page under hudRoot and the
  // world screen under worldRoot.
  HudBar* hud = Open<HudBar>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->transform().parent(), &hudRoot->transform());
  WorldScreen* world = Open<WorldScreen>();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->transform().parent(), &worldRoot->transform());
  EXPECT_EQ(Errors(), 0);
}

TEST_F(UISystemTest, APreloadedScreenStaysInactiveUnderItsRoot) {
  ui.PreLoadUI<HudBar>();
  h.Step();
  HudBar* hud = ui.GetUI<HudBar>();
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->gameObject().activeSelf());
  EXPECT_EQ(hud->transform().parent(), &hudRoot->transform());
  // A page joins this list when it is shown, not when it is loaded, so group calls do not reach a
  // preloaded one.
  EXPECT_TRUE(ui.screenActionList().empty());

  ui.PreLoadUI<HudBar>();  // a second entry is refused
  EXPECT_EQ(Errors(), 1);
}

TEST_F(UISystemTest, ACachedReopenRunsTheSetUpAtOnceWithOnLoadLast) {
  PopupA* popup = Open<PopupA>();
  FinishShow();
  popup->Hide();
  FinishHide();
  ASSERT_FALSE(popup->gameObject().activeSelf());
  Log().clear();

  bool loaded = false;
  ui.OpenUI<PopupA>([&](PopupA& p) {
    loaded = true;
    EXPECT_TRUE(p.gameObject().activeSelf());
    Log().push_back("OnLoad");
  });
  EXPECT_TRUE(loaded);  // in the call, no load
  // The sorting is done before the callback, so the callback may change it. OnShowBefore is absent
  // because the animator has not been stepped yet.
  EXPECT_EQ(Log(), (std::vector<std::string>{"PopupA.CustomSortingOrder", "OnLoad"}));
  EXPECT_EQ(ui.GetUI<PopupA>(), popup);
}

TEST_F(UISystemTest, AClassWithoutAnAddressLogsAndCachesNothing) {
  bool ran = false;
  ui.OpenUI<NoPathScreen>([&](NoPathScreen&) { ran = true; });
  // Gives a load that was wrongly started the time to finish and run the callback.
  h.Step(2);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(ui.IsCached<NoPathScreen>());
  ASSERT_EQ(Errors(), 1);
  EXPECT_EQ(h.logs().back().message, "UIBase::OpenUI don't find UIPathAttribute. plz attach them");
}

TEST_F(UISystemTest, ATemplateWithoutTheComponentLogsAndBlocksLaterOpens) {
  bool ran = false;
  ui.OpenUI<NoComponentScreen>([&](NoComponentScreen&) { ran = true; });
  h.Step();
  EXPECT_FALSE(ran);
  ASSERT_EQ(Errors(), 1);
  EXPECT_EQ(h.logs().back().message, "UIBase::OpenUI don't load uiBase type: NoComponentScreen");
  // The inactive object stays under its root; the empty entry keeps the class from loading again.
  engine::GameObject* obj = h.Find("UIRoot/NoComponent");
  ASSERT_NE(obj, nullptr);
  EXPECT_FALSE(obj->activeSelf());
  // The class already has an entry, so nothing is loaded: there is still one object, no callback
  // and no second error.
  ui.OpenUI<NoComponentScreen>([&](NoComponentScreen&) { ran = true; });
  h.Step(2);
  EXPECT_FALSE(ran);
  EXPECT_EQ(h.FindAll("NoComponent").size(), 1u);
  EXPECT_EQ(Errors(), 1);
}

TEST_F(UISystemTest, AFailedLoadLogsAndLetsALaterOpenTryAgain) {
  bool ran = false;
  ui.OpenUI<MissingTemplateScreen>([&](MissingTemplateScreen&) { ran = true; });
  h.Step();
  EXPECT_FALSE(ran);
  // Unlike a template that lacks its component, a failed load takes its cache entry away again,
  // which is what makes the retry below possible.
  EXPECT_FALSE(ui.IsCached<MissingTemplateScreen>());
  EXPECT_EQ(h.logs().back().message, "UIBase::OpenUI don't load uiBase type: MissingTemplateScreen");

  // With a template now registered at the address, the same open succeeds.
  h.catalog().RegisterTemplate(
      "Test/Popup/Missing", "Missing",
      [](engine::GameObject& root) {
        Kestovar::PopupTemplateBuilder::Build(root, root.AddComponent<MissingTemplateScreen>(), {});
      },
      true);
  ui.OpenUI<MissingTemplateScreen>([&](MissingTemplateScreen&) { ran = true; });
  h.Step();
  EXPECT_TRUE(ran);
}

TEST_F(UISystemTest, ACachedScreenDestroyedElsewhereIsLoadedAnew) {
  PopupA* first = Open<PopupA>();
  engine::Ref<engine::GameObject> old(first->gameObject());
  // Destroyed without telling the manager, whose cache entry and open list still refer to the
  // popup. The next open has to notice this, load a new instance and leave no stale pointer in the
  // list.
  engine::Destroy(old.get());
  h.Step();
  ASSERT_FALSE(old);
  PopupA* second = Open<PopupA>();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->gameObject().activeSelf());
  EXPECT_EQ(ui.openPopupList(), (std::vector<UIBase*>{second}));
  EXPECT_EQ(Errors(), 0);
}

TEST_F(UISystemTest, OpensAskedWhileLoadingAreServedInOrderAfterTheLoad) {
  std::vector<std::string> calls;
  // Both opens are asked for before the load completes, so they share one instance and one place
  // in the open list. Their load callbacks run in the order of the calls, and the single hide
  // later runs both close actions in that same order.
  ui.OpenUI<PopupA>([&](PopupA&) { calls.push_back("load 1"); }, [&] { calls.push_back("close 1"); });
  ui.OpenUI<PopupA>([&](PopupA&) { calls.push_back("load 2"); }, [&] { calls.push_back("close 2"); });
  EXPECT_TRUE(calls.empty());
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"load 1", "load 2"}));
  EXPECT_EQ(h.FindAll("PopupA").size(), 1u);
  EXPECT_EQ(ui.GetOpenPopupCount(), 1);
  FinishShow();
  ui.GetUI<PopupA>()->Hide();
  EXPECT_EQ(calls, (std::vector<std::string>{"load 1", "load 2", "close 1", "close 2"}));
}

TEST_F(UISystemTest, AWaiterRunsOnceBeforeOnLoadAtTheNextSetUp) {
  std::vector<std::string> calls;
  // Asking for a screen that is not there returns null and keeps the callback as a waiter. It does
  // not load the screen; the open below does.
  EXPECT_EQ(ui.GetUI<PopupA>([&](UIBase&) { calls.push_back("waiter"); }), nullptr);
  EXPECT_EQ(ui.LoadWaitUI(), std::type_index(typeid(PopupA)));
  ui.OpenUI<PopupA>([&](PopupA&) { calls.push_back("load"); });
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"waiter", "load"}));
  EXPECT_FALSE(ui.HasLoadWaiter());
  EXPECT_EQ(ui.LoadWaitUI(), std::type_index(typeid(PopupA)));  // the class is kept

  // The popup is loaded now, so this set-up runs inside the call. The waiter was used up by the
  // first one and must not run again.
  ui.OpenUI<PopupA>([&](PopupA&) { calls.push_back("load again"); });
  EXPECT_EQ(calls.back(), "load again");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "waiter"), 1);
}

TEST_F(UISystemTest, AWaiterForAnotherClassDropsTheFirst) {
  bool first = false, second = false;
  // There is room for one waiter, so the request for PopupB replaces this one, and loading PopupA
  // later does not bring it back.
  ui.GetUI<PopupA>([&](UIBase&) { first = true; });
  ui.GetUI<PopupB>([&](UIBase&) { second = true; });
  Open<PopupA>();
  Open<PopupB>();
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
}

TEST_F(UISystemTest, AWaiterForALoadedScreenIsNotRegistered) {
  PopupA* popup = Open<PopupA>();
  bool ran = false;
  EXPECT_EQ(ui.GetUI<PopupA>([&](UIBase&) { ran = true; }), popup);
  EXPECT_FALSE(ui.HasLoadWaiter());
  // Runs the set-up once more; a callback that had been registered by mistake would fire here.
  ui.OpenUI<PopupA>();
  EXPECT_FALSE(ran);
}

TEST_F(UISystemTest, AnEventStageAboveTenThousandTakesTheEventAddress) {
  ui.OpenUI<EventScreen>({}, {}, true, 10001);
  h.Step();
  EXPECT_NE(h.Find("UIRoot/EventScreen10001"), nullptr);
  // The cache is kept per class, so without the unload the next open would reuse the event
  // instance and the limit itself, 10000, would go untested.
  ui.UnLoadUIAll();
  h.Step();
  ui.OpenUI<EventScreen>({}, {}, true, 10000);  // not above: the normal address
  h.Step();
  EXPECT_NE(h.Find("UIRoot/EventScreen"), nullptr);
}

TEST_F(UISystemTest, CloseUIHidesACachedScreenAndIgnoresOthers) {
  PopupA* popup = Open<PopupA>();
  FinishShow();
  // PopupB was never opened; the call must neither fail nor load it.
  ui.CloseUI<PopupB>();
  ui.CloseUI<PopupA>();
  FinishHide();
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(ui.GetOpenPopupCount(), 0);
}

TEST_F(UISystemTest, UnloadAllReleasesScreensAndEmptiesTheLists) {
  Open<PopupA>();
  Open<HudBar>();
  ui.LoadFloatingUI<Widget>();
  h.Step();
  ui.UnLoadUIAll();
  // The cache and the lists are empty as soon as the call returns, while the objects themselves
  // are looked for after the next step, once their destruction has taken effect.
  EXPECT_FALSE(ui.IsCached<PopupA>());
  EXPECT_EQ(ui.GetOpenPopupCount(), 0);
  EXPECT_TRUE(ui.screenActionList().empty());
  EXPECT_EQ(ui.FloatingContainer<Widget>(), nullptr);
  h.Step();
  EXPECT_EQ(h.Find("UIRoot/PopupA"), nullptr);
  EXPECT_EQ(h.Find("//Widget"), nullptr);
}

TEST_F(UISystemTest, ALoadThatCompletesAfterAnUnloadIsThrownAway) {
  bool ran = false;
  ui.OpenUI<PopupA>([&](PopupA&) { ran = true; });
  // The unload comes between the request and its completion. The finished load must then be
  // discarded, because showing it would bring back a screen that nothing keeps track of.
  ui.UnLoadUIAll();
  h.Step(2);
  EXPECT_FALSE(ran);
  EXPECT_EQ(h.Find("//PopupA"), nullptr);
  EXPECT_FALSE(ui.IsCached<PopupA>());
}

TEST_F(UISystemTest, AllUIHideAndShowAndTheOpenedList) {
  HudBar* hud = Open<HudBar>();
  PopupA* popup = Open<PopupA>();
  EXPECT_EQ(ui.GetOpendedUI().size(), 2u);
  ui.AllUIHide();
  // No step is needed: hiding everything switches the objects off directly and does not wait for a
  // hide animation.
  EXPECT_FALSE(hud->gameObject().activeSelf());
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_TRUE(ui.GetOpendedUI().empty());
  ui.AllUIShow();  // pages and in-game screens only
  EXPECT_TRUE(hud->gameObject().activeSelf());
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

// Smallest component that can be registered. RefreshText() does nothing because the test looks at
// the list and not at the refresh.
class Refresher : public engine::Component, public Kestovar::ILocalizeRefresh {
 public:
  void RefreshText() override {}
};

TEST_F(UISystemTest, LocalizeRefreshersAreListedOnceAndDroppedWithTheirObject) {
  auto a = engine::GameObject::Create("A");
  auto b = engine::GameObject::Create("B");
  auto& ra = a->AddComponent<Refresher>();
  auto& rb = b->AddComponent<Refresher>();
  ui.AddLocalizeRefresh(&ra);
  ui.AddLocalizeRefresh(&rb);
  // A repeated add is ignored and the first place is kept, so the list stays ra, rb.
  ui.AddLocalizeRefresh(&ra);
  EXPECT_EQ(ui.RefreshComponentList(), (std::vector<Kestovar::ILocalizeRefresh*>{&ra, &rb}));
  ui.RemoveLocalizeRefresh(&ra);
  EXPECT_EQ(ui.RefreshComponentList(), (std::vector<Kestovar::ILocalizeRefresh*>{&rb}));
  // Destroyed without being removed first. The list holds raw pointers, so an entry that outlived
  // its object would dangle.
  engine::Destroy(b.get());
  h.Step();
  EXPECT_TRUE(ui.RefreshComponentList().empty());
}

}  // namespace
