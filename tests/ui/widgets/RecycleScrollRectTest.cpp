/*
 * Checks that a scrolling list shows a long run of items through a small ring of slot objects,
 * reusing the slots that leave one end at the other. MakeList builds a fresh list and records its
 * OnDragIndex calls, SetSlotObject then creates the slots, and MoveContentTo shifts the content
 * and recalculates directly, so scrolling needs no frame to run. Slots keep their creation names
 * while their items change, so a recorded pair such as {8, "0"} means that item 8 went to the
 * object that first showed item 0. The fixture members describe the list made last.
 */
#include <map>

#include "core/DeveloperTools.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "tests/ui/widgets/WidgetTestBed.h"
#include "ui/widgets/RecycleScrollRect.h"
#include "ui/widgets/TestRect.h"
#include "ui/widgets/TestSlot.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

namespace {

// A vertical list (or a horizontal one) of the given visible size, with slot templates of the given
// size carrying a button, and every OnDragIndex call recorded.
class RecycleScrollRectTest : public widgettest::WidgetTestBed {
 protected:
  // Some tests call this more than once. The records are cleared first because shows is keyed by
  // the slot objects of the previous list, and list and slotTemplate are then pointed at the new
  // ones.
  RecycleScrollRect& MakeList(Vector2 view, Vector2 slot, int divCnt = 1, bool horizontal = false) {
    drags.clear();
    shows.clear();
    auto& obj = Build("List", [&](GameObject& o) {
      o.rectTransform()->sizeDelta(view);
      auto contentObj = GameObject::CreateUI("Content", &o.transform());
      // With the pivot at the top left, an item's local position counts right and down from the
      // content's corner, which gives the negative y values expected below.
      contentObj->rectTransform()->pivot({0, 1});
      auto& l = o.AddComponent<RecycleScrollRect>();
      l.horizontal = horizontal;
      l.content = contentObj->rectTransform();
      l.DivCnt = divCnt;
    });
    list = obj.GetComponent<RecycleScrollRect>();
    // Set before SetSlotObject is called, so the calls made while the slots are first filled are
    // recorded too.
    list->OnDragIndex = [this](int index, GameObject* s) {
      drags.push_back({index, s->name()});
      shows[s] = index;
    };
    slotTemplate = &MakeTemplate(slot);
    return *list;
  }

  // Gives the template a prototype function that builds the same slot again under a given parent.
  // The size is captured by value because the function is handed over and may run after this call
  // has returned. The template itself is inactive, so it doesn't show beside the real slots.
  GameObject& MakeTemplate(Vector2 size) {
    auto build = [size](engine::Transform* parent) {
      auto s = GameObject::CreateUI("Slot", parent);
      s->rectTransform()->anchorMin({0, 1});
      s->rectTransform()->anchorMax({0, 1});
      Target(*s, size);
      s->AddComponent<engine::ui::Button>();
      s->AddComponent<TestSlot>();
      return s;
    };
    auto t = build(nullptr);
    t->SetPrototype(build);
    t->SetActive(false);
    return *t;
  }

  // Walks the ring once from SlotCurIndex, wrapping at the end of SlotList, so the names come in
  // display order and not in storage order. SlotCurIndex must hold a value, which it doesn't after
  // a build with no items.
  std::vector<std::string> RingNames() const {
    std::vector<std::string> names;
    auto it = *list->SlotCurIndex;
    for (std::size_t i = 0; i < list->SlotList.size(); ++i) {
      names.push_back((*it)->name());
      if (++it == list->SlotList.end()) it = list->SlotList.begin();
    }
    return names;
  }
  int ActiveSlots() const {
    int n = 0;
    for (auto& s : list->SlotList) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  void MoveContentTo(float y) {
    list->content->anchoredPosition({list->content->anchoredPosition().x, y});
    list->CalculatePosition();
  }
  // Finds a slot object by its creation name, whatever item it shows now. Gives null when no slot
  // has that name.
  GameObject* SlotNamed(const std::string& name) const {
    for (auto& s : list->SlotList)
      if (s->name() == name) return s.get();
    return nullptr;
  }

  RecycleScrollRect* list = nullptr;
  GameObject* slotTemplate = nullptr;
  std::vector<std::pair<int, std::string>> drags;
  // Last item handed to each slot. An entry stays when its slot hides, so tests that want the
  // visible items check activeSelf as well.
  std::map<GameObject*, int> shows;
};

}  // namespace

// A single column gets eight slots here, while a grid gets seven lines times its column count: 3
// columns make 21, 8 make 56. The item count caps this, so 5 items make 5 slots.
TEST_F(RecycleScrollRectTest, BuildsWholeLinesOfSlotsForTheVisibleWindow) {
  struct Case {
    int divCnt;
    int items;
    bool horizontal;
    std::size_t slots;
  };
  const Case cases[] = {
      {1, 20, false, 8},                         // 5 visible lines plus one each side, plus one
      {1, 5, false, 5},                          // never more slots than items
      {3, 100, false, 21}, {8, 100, false, 56},  // eight columns of the seven lines, not 7 x 7
      {2, 100, true, 14},  {9, 100, true, 63},
  };
  for (const Case& c : cases) {
    auto& l = MakeList({1000, 1000}, {200, 200}, c.divCnt, c.horizontal);
    EXPECT_EQ(l.vertical, !c.horizontal);
    l.SetSlotObject(slotTemplate, c.items);
    EXPECT_EQ(l.SlotList.size(), c.slots) << c.divCnt << " " << c.items << " " << c.horizontal;
    EXPECT_EQ(ActiveSlots(), static_cast<int>(c.slots));
  }
}

// The start space of 10 is counted at both ends: 20 lines of 200 plus 20 give 4020. Slot centres
// follow from it: item 0 lies at -(10 + 100) = -110 and item 3 at -(10 + 3 * 200 + 100) = -710,
// with x at half the slot width.
TEST_F(RecycleScrollRectTest, BuildingShowsTheFirstItemsAndSizesTheContent) {
  auto& l = MakeList({600, 1000}, {500, 200});
  l.startHeightSpace = 10;
  l.SetSlotObject(slotTemplate, 20);
  ASSERT_EQ(drags.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(drags[i], (std::pair<int, std::string>{i, std::to_string(i)}));
  EXPECT_EQ(l.content->sizeDelta(), (Vector2{600, 200 * 20 + 20}));
  EXPECT_EQ(l.content->anchorMin(), (Vector2{0, 1}));
  EXPECT_EQ(SlotNamed("0")->transform().localPosition(), (engine::Vector3{250, -110, 0}));
  EXPECT_EQ(SlotNamed("3")->transform().localPosition(), (engine::Vector3{250, -710, 0}));
  EXPECT_EQ(Errors(), 0);
}

// Fills the list first, so that the empty build has slots to hide and a current slot to drop.
// Moving and SetPosition must then cope with a missing SlotCurIndex.
TEST_F(RecycleScrollRectTest, NoItemsHidesEverySlotAndScrollingDoesNothing) {
  auto& l = MakeList({600, 1000}, {500, 200});
  l.SetSlotObject(slotTemplate, 20);
  drags.clear();
  l.SetSlotObject(slotTemplate, 0);
  EXPECT_EQ(ActiveSlots(), 0);
  EXPECT_FALSE(l.SlotCurIndex.has_value());
  MoveContentTo(450);
  l.SetPosition();
  EXPECT_TRUE(drags.empty());
  EXPECT_EQ(l.dataIndex, 0);
}

TEST_F(RecycleScrollRectTest, MovingTheContentHandsTheLinesThatLeftToTheOtherEnd) {
  auto& l = MakeList({600, 1000}, {500, 200});
  l.SetSlotObject(slotTemplate, 20);
  drags.clear();
  MoveContentTo(450);
  EXPECT_EQ(l.dataIndex, 2);
  EXPECT_EQ(drags, (std::vector<std::pair<int, std::string>>{{8, "0"}, {9, "1"}}));
  EXPECT_EQ(RingNames(), (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "0", "1"}));
  EXPECT_EQ(SlotNamed("2")->transform().localPosition().y, -500);
  EXPECT_EQ(SlotNamed("1")->transform().localPosition().y, -500 - 7 * 200);

  drags.clear();
  MoveContentTo(250);  // one line back
  EXPECT_EQ(l.dataIndex, 1);
  EXPECT_EQ(drags, (std::vector<std::pair<int, std::string>>{{1, "1"}}));
  EXPECT_EQ(RingNames().front(), "1");
}

// S puts the content at testValueMax, A puts it back at 0, and the window follows only when F is
// pressed. Without developer tools the same presses must leave both values at 0.
TEST_F(RecycleScrollRectTest, TheTestKeysMoveTheListInDeveloperBuildsOnly) {
  auto& l = MakeList({600, 1000}, {500, 200});
  l.SetSlotObject(slotTemplate, 20);
  l.testValueMax = 450;
  const bool keys = Kestovar::kDeveloperTools;
  h.PressKey(engine::KeyCode::S);
  EXPECT_EQ(l.content->anchoredPosition().y, keys ? 450 : 0);
  EXPECT_EQ(l.dataIndex, 0);  // moved, not yet recalculated
  h.PressKey(engine::KeyCode::F);
  EXPECT_EQ(l.dataIndex, keys ? 2 : 0);
  h.PressKey(engine::KeyCode::A);
  EXPECT_EQ(l.content->anchoredPosition().y, 0);
  h.PressKey(engine::KeyCode::F);
  EXPECT_EQ(l.dataIndex, 0);
}

TEST_F(RecycleScrollRectTest, TheWindowStopsAtTheEndAndAJumpPastItStillReachesTheEnd) {
  auto& l = MakeList({600, 1000}, {500, 200});
  l.SetSlotObject(slotTemplate, 20);
  MoveContentTo(12 * 200);
  EXPECT_EQ(l.dataIndex, 12);
  drags.clear();
  MoveContentTo(15 * 200);
  EXPECT_EQ(l.dataIndex, 12);
  EXPECT_TRUE(drags.empty());

  auto& jump = MakeList({600, 1000}, {500, 200});
  jump.SetSlotObject(slotTemplate, 20);
  drags.clear();
  MoveContentTo(15 * 200);  // the whole way in one frame
  EXPECT_EQ(jump.dataIndex, 12);
  std::vector<int> shown;
  for (auto& [slot, index] : shows)
    if (slot->activeSelf()) shown.push_back(index);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19}));
}

TEST_F(RecycleScrollRectTest, PastTheEndSlotsHide) {
  auto& l = MakeList({600, 1000}, {500, 200});
  l.SetSlotObject(slotTemplate, 20);
  l.isFocus = true;
  MoveContentTo(15 * 200);
  EXPECT_EQ(l.dataIndex, 15);
  EXPECT_EQ(ActiveSlots(), 5);  // items 15 to 19; the slots for 20 to 22 hid
  EXPECT_FALSE(l.isFocus);
  MoveContentTo(14 * 200);  // still past the last full window: nothing moves
  EXPECT_EQ(l.dataIndex, 15);
  MoveContentTo(12 * 200);  // the last full window: the hidden slots come back at its top
  EXPECT_EQ(l.dataIndex, 12);
  EXPECT_EQ(ActiveSlots(), 8);
}

TEST_F(RecycleScrollRectTest, AGridReachesItsLastPartlyFilledLine) {
  auto& l = MakeList({600, 1000}, {200, 200}, 3);
  l.SetSlotObject(slotTemplate, 59);  // 20 lines, the last with two items
  ASSERT_EQ(l.SlotList.size(), 21u);
  MoveContentTo(13 * 200);
  EXPECT_EQ(l.dataIndex, 13);
  int top = -1;
  for (auto& [slot, index] : shows) top = std::max(top, index);
  EXPECT_EQ(top, 58);
  EXPECT_EQ(ActiveSlots(), 20);
  // Every line of the window keeps its items in column order.
  for (auto& [slot, index] : shows) {
    // A hidden slot still has its old entry in shows, and its position says nothing about that
    // item.
    if (!slot->activeSelf()) continue;
    const float x = slot->transform().localPosition().x;
    EXPECT_EQ(x, 100 + 200 * (index % 3)) << index;
    EXPECT_EQ(slot->transform().localPosition().y, -100 - 200 * (index / 3)) << index;
  }
}

// Seven lines of eight columns show items 0 to 55, so one line down must ask for 56 to 63 in
// order. The x check uses the item modulo 8, which would fail if slots were handed over in groups
// other than whole lines.
TEST_F(RecycleScrollRectTest, AWideGridStaysAlignedWhenItScrolls) {
  auto& l = MakeList({1600, 1000}, {200, 200}, 8);
  l.SetSlotObject(slotTemplate, 200);
  ASSERT_EQ(l.SlotList.size(), 56u);
  drags.clear();
  MoveContentTo(200);
  ASSERT_EQ(drags.size(), 8u);
  for (int j = 0; j < 8; ++j) EXPECT_EQ(drags[j].first, 56 + j);
  for (auto& [slot, index] : shows)
    EXPECT_EQ(slot->transform().localPosition().x, 100 + 200 * (index % 8)) << index;
}

// Content moves left to show later columns, so dataIndex counts down: -450 gives -2 and -250 gives
// -1. The ring is handed over just as in the vertical list, and item 2 has its centre at x = 100 +
// 2 * 200 = 500.
TEST_F(RecycleScrollRectTest, AHorizontalListMovesByColumns) {
  auto& l = MakeList({1000, 600}, {200, 500}, 1, true);
  l.SetSlotObject(slotTemplate, 20);
  ASSERT_EQ(l.SlotList.size(), 8u);
  drags.clear();
  l.content->anchoredPosition({-450, 0});
  l.CalculatePosition();
  EXPECT_EQ(l.dataIndex, -2);
  EXPECT_EQ(drags, (std::vector<std::pair<int, std::string>>{{8, "0"}, {9, "1"}}));
  EXPECT_EQ(SlotNamed("2")->transform().localPosition().x, 500);
  drags.clear();
  l.content->anchoredPosition({-250, 0});
  l.CalculatePosition();
  EXPECT_EQ(l.dataIndex, -1);
  EXPECT_EQ(drags, (std::vector<std::pair<int, std::string>>{{1, "1"}}));
}

TEST_F(RecycleScrollRectTest, FocusClampsTheWindowAndShowsEverySlot) {
  struct Case {
    int target, line;
  };
  for (const Case& c : {Case{0, 0}, Case{10, 8}, Case{19, 17}, Case{25, 19}, Case{-5, 0}}) {
    auto& l = MakeList({600, 1000}, {500, 200});
    l.SetSlotObject(slotTemplate, 20);
    l.SetFocus(c.target);
    EXPECT_EQ(l.dataIndex, c.line) << c.target;
    EXPECT_EQ(l.content->anchoredPosition().y, 200.0f * c.line) << c.target;
    EXPECT_EQ(ActiveSlots(), 8) << c.target;
  }
}

// Rebuilds with fewer items and then with a smaller window, so slots from the first build are used
// again. A click handler added twice to such a slot would put two entries in clicked, and a stale
// one would report the wrong object.
TEST_F(RecycleScrollRectTest, EveryShownSlotReportsItsOwnClickAfterRebuilds) {
  auto& l = MakeList({600, 1000}, {500, 200});
  std::vector<GameObject*> clicked;
  l.OnClickSlot = [&](GameObject* s) { clicked.push_back(s); };
  l.SetSlotObject(slotTemplate, 20);
  l.SetSlotObject(slotTemplate, 3);
  l.gameObject().rectTransform()->sizeDelta({600, 400});  // a smaller window: slots left over from before
  l.SetSlotObject(slotTemplate, 20);
  ASSERT_EQ(l.SlotList.size(), 8u);
  ASSERT_EQ(ActiveSlots(), 8);
  for (auto& s : l.SlotList) {
    clicked.clear();
    s->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(clicked, std::vector<GameObject*>{s.get()}) << s->name();
  }
  clicked.clear();
  // The loop above invokes the event directly. This tap goes through the input path, so it also
  // needs the slot to be reachable by a raycast.
  EXPECT_TRUE(h.Tap(*SlotNamed("0")->GetComponent<engine::ui::Button>()));
  EXPECT_EQ(clicked, std::vector<GameObject*>{SlotNamed("0")});
}

// After the move to 450 the ring starts at object "2". Refresh returns the content to 0 but keeps
// that ring order, so item 0 goes to "2" and not to "0".
TEST_F(RecycleScrollRectTest, RefreshShowsTheStartAgainFromTheCurrentSlot) {
  auto& l = MakeList({600, 1000}, {500, 200});
  l.SetSlotObject(slotTemplate, 20);
  MoveContentTo(450);
  drags.clear();
  l.Refresh();
  EXPECT_EQ(l.dataIndex, 0);
  EXPECT_EQ(l.content->anchoredPosition().y, 0);
  ASSERT_EQ(drags.size(), 8u);
  EXPECT_EQ(drags.front(), (std::pair<int, std::string>{0, "2"}));
  EXPECT_EQ(SlotNamed("2")->transform().localPosition().y, -100);
}

TEST_F(RecycleScrollRectTest, TutorialScrollEasesDownAndCallsBack) {
  auto& l = MakeList({600, 1000}, {500, 200});
  l.SetSlotObject(slotTemplate, 20);
  int done = 0;
  l.TutorialScroll(1000, [&] { ++done; });
  h.StepSeconds(0.9);
  // At about half of the time the quartic curve has covered 0.5^4 = 0.0625 of the way, so 62.5 of
  // 1000. The tolerance allows for the frame steps.
  EXPECT_NEAR(l.content->anchoredPosition().y, 1000 * 0.0625f, 15);  // quartic ease-in: slow start
  h.StepSeconds(1.0);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(l.content->anchoredPosition().y, 1000);
  EXPECT_EQ(l.dataIndex, 5);
}

// The harness gets its list, slot and item count before the step, in which it creates its data and
// fills the list. The click is then looked for among all log entries, since others may have been
// written too.
TEST_F(RecycleScrollRectTest, TheHarnessShowsNumberedItemsAndLogsClicks) {
  MakeList({600, 1000}, {500, 200});
  auto obj = GameObject::Create("Harness");
  auto& harness = obj->AddComponent<TestRect>();
  harness.rect = list;
  harness.slot = slotTemplate;
  harness.DataCount = 30;
  h.Step();
  EXPECT_EQ(harness.testData.size(), 30u);
  ASSERT_EQ(list->SlotList.size(), 8u);
  auto* third = SlotNamed("3");
  EXPECT_EQ(third->GetComponent<TestSlot>()->Index, 3);
  third->GetComponent<engine::ui::Button>()->onClick.Invoke();
  bool logged = false;
  for (const auto& e : h.logs()) logged = logged || e.message == "clicked index:3";
  EXPECT_TRUE(logged);
}
