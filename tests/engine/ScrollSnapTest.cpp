/*
 * Drives a paged carousel built from a real scroll view and checks where it settles and which
 * events it raises. Listeners in the scene record the start, end, page change and drag events, and
 * the tests step frames and compare those records with the current page and the scroll position.
 * Animated moves report their page when they end, whereas jumps report it at once. Requests made
 * while the carousel cannot run are expected to be carried out later.
 */
#include "engine/ui/ScrollSnap.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::testing::Harness;

namespace {

// A 400 x 400 view at the screen centre with five pages; the carousel sits on the view.
struct Carousel {
  // Members are built in declaration order, so the harness exists before the objects below and is
  // destroyed after the members that follow it.
  Harness h;
  Canvas& canvas = MakeCanvas("C", "Default", 0);
  Image& view = MakeGraphic("View", canvas, {540, 960}, {400, 400});
  RectTransform& content = *GameObject::CreateUI("Content", &view.transform())->rectTransform();
  ScrollView& scroll = view.gameObject().AddComponent<ScrollView>();
  ScrollSnap& snap = view.gameObject().AddComponent<ScrollSnap>();
  int starts = 0;
  // Pages in the order they were reported, so a repeated or missing event shows up in a
  // comparison.
  std::vector<int> ends, changes;
  int begins = 0, endDrags = 0;

  // With step false no frame has run yet, which lets a test act on the carousel before it starts.
  explicit Carousel(int startingScreen = 0, bool step = true) {
    view.gameObject().AddComponent<RectMask>();
    // Anchored to the view's corners with no extra size, the content begins as wide as the view,
    // 400; the pager widens it later.
    content.anchorMin({0, 0});
    content.anchorMax({1, 1});
    content.sizeDelta({0, 0});
    content.gameObject().AddComponent<Image>();
    for (int i = 0; i < 5; ++i) GameObject::CreateUI("Page" + std::to_string(i), &content)
                                    ->AddComponent<Image>();
    scroll.content = &content;
    scroll.vertical = false;
    snap.startingScreen = startingScreen;
    // The listeners capture this, so a Carousel has to stay at the address where it was built.
    snap.onSelectionChangeStart.AddListener([this] { ++starts; });
    snap.onSelectionChangeEnd.AddListener([this](int p) { ends.push_back(p); });
    snap.onSelectionPageChanged.AddListener([this](int p) { changes.push_back(p); });
    snap.onBeginDrag.AddListener([this] { ++begins; });
    snap.onEndDrag.AddListener([this] { ++endDrags; });
    if (step) h.Step();
  }
  float position() const { return scroll.horizontalNormalizedPosition(); }
  // Frames until the end event, at most `limit`.
  int FramesToEnd(int limit = 600) {
    // Compares with the count at entry, so end events from earlier moves are not mistaken for this
    // one.
    std::size_t before = ends.size();
    for (int f = 1; f <= limit; ++f) {
      h.Step();
      if (ends.size() > before) return f;
    }
    return -1;
  }
};

}  // namespace

TEST(ScrollSnapTest, StartLaysPagesOutAndJumpsToTheStartingScreenSilently) {
  Carousel c(2);
  EXPECT_EQ(c.snap.PageCount(), 5);
  EXPECT_EQ(c.snap.CurrentPage(), 2);
  EXPECT_FLOAT_EQ(c.position(), 0.5f);   // page / (count - 1)
  // Five pages of the view's width: 5 * 400.
  EXPECT_FLOAT_EQ(c.content.rect().width, 2000);
  auto* page3 = c.content.GetChild(3)->gameObject().rectTransform();
  // The position is the page's centre: 3 * 400 + 200.
  EXPECT_FLOAT_EQ(page3->anchoredPosition().x, 1400);
  EXPECT_FLOAT_EQ(page3->rect().width, 400);
  EXPECT_EQ(c.starts, 0);
  EXPECT_TRUE(c.ends.empty());
  EXPECT_TRUE(c.changes.empty());
}

TEST(ScrollSnapTest, JumpReportsThePageAtOnceWithoutMoveEvents) {
  Carousel c;
  c.snap.JumpToScreen(2);
  EXPECT_EQ(c.snap.CurrentPage(), 2);
  EXPECT_FLOAT_EQ(c.position(), 0.5f);
  EXPECT_EQ(c.changes, std::vector<int>{2});
  // Page 9 does not exist, so the last page, 4, is stored and reported in its place.
  c.snap.JumpToScreen(9);   // clamped
  EXPECT_EQ(c.snap.CurrentPage(), 4);
  c.snap.JumpToScreen(4);   // unchanged: no page event
  c.h.Step(10);
  EXPECT_EQ(c.changes, (std::vector<int>{2, 4}));
  EXPECT_EQ(c.starts, 0);
  EXPECT_TRUE(c.ends.empty());
}

TEST(ScrollSnapTest, AnimatedMoveEndsOnceOnTheUnscaledClock) {
  Carousel c;
  c.h.SetTimeScale(0);   // the pager moves while the game is paused
  c.snap.GoToScreen(3);
  EXPECT_EQ(c.starts, 1);
  EXPECT_EQ(c.snap.CurrentPage(), 0);   // not before the move ends
  c.h.Step();
  EXPECT_GT(c.position(), 0);
  // Page 3 of 5 rests at 3 / 4, so one frame must leave the position strictly between start and
  // target.
  EXPECT_LT(c.position(), 0.75f);
  int frames = c.FramesToEnd();
  EXPECT_GT(frames, 10);
  EXPECT_EQ(c.ends, std::vector<int>{3});
  EXPECT_EQ(c.changes, std::vector<int>{3});
  EXPECT_EQ(c.snap.CurrentPage(), 3);
  EXPECT_FLOAT_EQ(c.position(), 0.75f);
  // A further second of frames shows that a finished move does not raise its events again.
  c.h.Step(60);
  EXPECT_EQ(c.ends.size(), 1u);
  EXPECT_EQ(c.starts, 1);
}

TEST(ScrollSnapTest, RetargetingMidMoveEndsOnceAtTheLastTarget) {
  Carousel c;
  c.snap.GoToScreen(4);
  c.h.Step(5);
  c.snap.GoToScreen(1);
  // Both requests raise a start, but the abandoned move to page 4 gets no end event.
  EXPECT_EQ(c.starts, 2);
  c.FramesToEnd();
  EXPECT_EQ(c.ends, std::vector<int>{1});
  EXPECT_EQ(c.snap.CurrentPage(), 1);
  EXPECT_FLOAT_EQ(c.position(), 0.25f);
}

TEST(ScrollSnapTest, GoingToTheCurrentPageEndsInTheNextFrame) {
  Carousel c(1);
  c.snap.GoToScreen(1);
  EXPECT_EQ(c.starts, 1);
  EXPECT_TRUE(c.ends.empty());
  // There is no distance to travel, yet the end waits for a frame instead of being raised inside
  // GoToScreen.
  c.h.Step();
  EXPECT_EQ(c.ends, std::vector<int>{1});
  EXPECT_TRUE(c.changes.empty());
}

TEST(ScrollSnapTest, MoveAskedWhileDisabledRunsOnEnable) {
  Carousel c;
  c.snap.enabled(false);
  c.snap.GoToScreen(2);
  c.h.Step(30);
  // The request is remembered without a start event; that event comes when the component is
  // enabled.
  EXPECT_EQ(c.starts, 0);
  EXPECT_EQ(c.snap.CurrentPage(), 0);
  EXPECT_FLOAT_EQ(c.position(), 0);
  c.snap.enabled(true);
  EXPECT_EQ(c.starts, 1);
  c.FramesToEnd();
  EXPECT_EQ(c.ends, std::vector<int>{2});
  EXPECT_EQ(c.snap.CurrentPage(), 2);
}

TEST(ScrollSnapTest, MoveAskedOnAnInactiveCarouselBeforeItStartedRunsOnActivation) {
  Carousel d(0, false);
  // Deactivated before any frame has run, so the request reaches a pager that has not laid out its
  // pages yet.
  d.view.gameObject().SetActive(false);
  d.snap.GoToScreen(4);
  d.h.Step(3);
  d.view.gameObject().SetActive(true);
  EXPECT_EQ(d.starts, 1);
  d.FramesToEnd();
  EXPECT_EQ(d.ends, std::vector<int>{4});
}

TEST(ScrollSnapTest, ReleaseGoesByTheSwipeSpeedOrToTheNearestPage) {
  struct Case {
    const char* name;
    float toX;
    int frames;
    int want;
  } cases[] = {
      {"fast swipe left: next page", 440, 4, 2},
      {"fast swipe right: previous page", 640, 4, 0},
      {"slow drag past half a page: nearest", 280, 60, 2},
      {"slow short drag: back to the page", 500, 60, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Carousel c(1);
    // Drags start at x 540 on page 1. Going to 440 in 4 frames is 25 px a frame, so speed decides
    // although 100 px is under half a page. Going to 280 in 60 frames is slow, but 260 px is more
    // than half of 400, so page 2 is nearest. Going to 500 covers 40 px and falls back to page 1.
    c.h.Drag({540, 960}, {k.toX, 960}, k.frames);
    EXPECT_EQ(c.begins, 1);
    EXPECT_EQ(c.endDrags, 1);
    EXPECT_EQ(c.starts, 1);
    c.FramesToEnd();
    EXPECT_EQ(c.snap.CurrentPage(), k.want);
    EXPECT_EQ(c.ends, std::vector<int>{k.want});
  }
}

TEST(ScrollSnapTest, HandlersCalledByCodeSettleOnThePage) {
  Carousel c(3);
  // Called without event data, so both handlers have to cope with a null pointer.
  c.snap.OnBeginDrag(nullptr);
  c.snap.OnEndDrag(nullptr);
  EXPECT_EQ(c.begins, 1);
  EXPECT_EQ(c.endDrags, 1);
  c.FramesToEnd();
  EXPECT_EQ(c.ends, std::vector<int>{3});
}

TEST(ScrollSnapTest, AddingAndRemovingPages) {
  Carousel c;
  c.snap.JumpToScreen(4);
  GameObject& extra = *GameObject::CreateUI("Extra");
  c.snap.AddChild(extra);
  EXPECT_EQ(c.snap.PageCount(), 6);
  // The new page has index 5: 5 * 400 + 200.
  EXPECT_FLOAT_EQ(extra.rectTransform()->anchoredPosition().x, 2200);
  c.content.GetChild(0)->gameObject().SetActive(false);   // an inactive child is no page
  c.h.Step();
  EXPECT_EQ(c.snap.PageCount(), 5);
  // With the first child out of the count the index drops to 4: 4 * 400 + 200.
  EXPECT_FLOAT_EQ(extra.rectTransform()->anchoredPosition().x, 1800);
  std::vector<Ref<GameObject>> removed;
  c.snap.RemoveAllChildren(removed);
  // Six, not five: the inactive child is handed back as well although it was not counted as a
  // page.
  EXPECT_EQ(removed.size(), 6u);
  EXPECT_EQ(c.snap.PageCount(), 0);
  EXPECT_EQ(c.snap.CurrentPage(), 0);
  c.snap.GoToScreen(3);   // nothing to show: ends at page 0
  c.FramesToEnd();
  EXPECT_EQ(c.ends.back(), 0);
}
