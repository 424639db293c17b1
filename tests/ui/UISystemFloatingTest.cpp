// The world-space widget containers of the screen manager.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "tests/ui/UITestBed.h"
#include "ui/UISystem.h"

using namespace uitest;

namespace {

using UISystemFloatingTest = UITestBed;

// The root is moved away from the origin first. A container that merely kept a local position of
// zero would then stand at (5, 7, 0) in the world, so the position check tells the two apart.
TEST_F(UISystemFloatingTest, TheFirstWidgetMakesANamedContainerAtTheWorldOrigin) {
  worldRoot->transform().position({5, 7, 0});
  Widget* got = nullptr;
  ui.LoadFloatingUI<Widget>([&](Widget& w) { got = &w; });
  EXPECT_EQ(got, nullptr);  // loads first
  h.Step();
  ASSERT_NE(got, nullptr);
  engine::GameObject* container = ui.FloatingContainer<Widget>();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->name(), "uitest.Widget");
  EXPECT_EQ(container->transform().parent(), &worldRoot->transform());
  EXPECT_EQ(container->transform().position(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(container->transform().localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(got->transform().parent(), &container->transform());
  EXPECT_EQ(ui.GetFloatingUI<Widget>(), &got->gameObject());
}

TEST_F(UISystemFloatingTest, CachingReusesTheFirstInactiveWidgetAndMovesItsContainerLast) {
  std::vector<Widget*> got;
  // Both loads are asked for before a step, so neither finds a free widget and two instances are
  // made. The StaticWidget container comes after theirs, which leaves Widget's container at index
  // 0 with room to move.
  for (int i = 0; i < 2; ++i) ui.LoadFloatingUI<Widget>([&](Widget& w) { got.push_back(&w); });
  ui.LoadFloatingUI<StaticWidget>();
  h.Step();
  ASSERT_EQ(got.size(), 2u);
  engine::GameObject* container = ui.FloatingContainer<Widget>();
  ASSERT_EQ(container->transform().childCount(), 2);
  EXPECT_EQ(container->transform().GetSiblingIndex(), 0);

  // Handed back in reverse order, so getting got[0] below shows that child order decides and not
  // the time of the return.
  got[1]->gameObject().SetActive(false);  // handed back
  got[0]->gameObject().SetActive(false);
  Widget* reused = nullptr;
  ui.LoadFloatingUI<Widget>([&](Widget& w) { reused = &w; });
  EXPECT_EQ(reused, got[0]);  // the first in child order, at once
  EXPECT_TRUE(reused->gameObject().activeSelf());
  EXPECT_EQ(container->transform().GetSiblingIndex(), worldRoot->transform().childCount() - 1);
}

TEST_F(UISystemFloatingTest, WhenEveryWidgetIsActiveANewOneJoinsTheContainer) {
  ui.LoadFloatingUI<Widget>();
  h.Step();
  Widget* fresh = nullptr;
  ui.LoadFloatingUI<Widget>([&](Widget& w) { fresh = &w; });
  // With no free widget the request goes through a load, so the callback has to wait for the next
  // step; a reused widget would have been passed inside the call.
  EXPECT_EQ(fresh, nullptr);
  h.Step();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(ui.FloatingContainer<Widget>()->transform().childCount(), 2);

  // Without caching a new widget is loaded even when one is free.
  ui.ClearFloatingUI<Widget>();
  // The clear has left two inactive widgets in the container. With caching off they are passed
  // over, and a third one joins them.
  ui.LoadFloatingUI<Widget>({}, false);
  h.Step();
  EXPECT_EQ(ui.FloatingContainer<Widget>()->transform().childCount(), 3);
}

TEST_F(UISystemFloatingTest, DeepContainersStayLastInAscendingDepth) {
  // The toast widget is loaded first and gets its container first, so only its depth can explain
  // why it ends up behind the two that follow.
  ui.LoadFloatingUI<ToastWidget>();
  h.Step();
  ui.LoadFloatingUI<Widget>();
  ui.LoadFloatingUI<StaticWidget>();
  h.Step();
  engine::Transform& world = worldRoot->transform();
  ASSERT_EQ(world.childCount(), 3);
  EXPECT_EQ(world.GetChild(2), &ui.FloatingContainer<ToastWidget>()->transform());

  // An explicit request overrides the depth order: Widget's container goes past the toast
  // container to the end, and then to the front.
  ui.FloatingUILastDepth<Widget>();
  EXPECT_EQ(world.GetChild(2), &ui.FloatingContainer<Widget>()->transform());
  ui.FloatingUIFirstDepth<Widget>();
  EXPECT_EQ(world.GetChild(0), &ui.FloatingContainer<Widget>()->transform());
}

TEST_F(UISystemFloatingTest, ShowHideAndClear) {
  ui.LoadFloatingUI<Widget>();
  ui.LoadFloatingUI<ToastWidget>();
  h.Step();
  // This switches the container as a whole, so widgets of other classes keep their state.
  ui.SetFloatingUIActive<Widget>(false);
  EXPECT_FALSE(ui.FloatingContainer<Widget>()->activeSelf());
  EXPECT_TRUE(ui.FloatingContainer<ToastWidget>()->activeSelf());
  ui.SetFloatingUIActiveAll(true);
  EXPECT_TRUE(ui.FloatingContainer<Widget>()->activeSelf());
  ui.ClearFloatingUI<Widget>();
  // Clearing switches the widget off but does not destroy it; it can still be looked up in its
  // container.
  EXPECT_FALSE(ui.GetFloatingUI<Widget>()->activeSelf());
  // Classes without a container are ignored.
  ui.ClearFloatingUI<StaticWidget>();
  ui.SetFloatingUIActive<StaticWidget>(true);
  EXPECT_EQ(ui.GetFloatingUI<StaticWidget>(), nullptr);
}

}  // namespace
