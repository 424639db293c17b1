/*
 * Shows a long list with a small pool of slots kept in a ring. SetSlotObject calls Init, which
 * sizes content for all lines but makes only enough slots for the view and fills them through
 * OnDragIndex. While the list moves, LateUpdate calls CalculatePosition, which turns the content
 * offset into a first line and steps the window there, handing slots from one end of the ring to
 * the other. SlotCurIndex marks the first slot and dataIndex its line: zero or above when
 * vertical, zero or below when horizontal.
 */
#include "ui/widgets/RecycleScrollRect.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/DeveloperTools.h"
#include "core/KvLog.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

namespace {

// Truncation toward zero that stays defined for values an int cannot hold.
int TruncToInt(float value) {
  if (!std::isfinite(value))
    return value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  const double v = std::trunc(static_cast<double>(value));
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Rounds up, so a partly filled line counts: 10 items by 3 gives (10 + 2) / 3 = 4. The divisor
// must be positive.
int CeilDiv(int value, int by) {
  return value <= 0 ? 0 : (value + by - 1) / by;
}

// The column of a nine-way anchor: 0 left, 1 centre, 2 right; -1 for a value past the nine.
int AlignmentColumn(engine::ui::TextAnchor anchor) {
  const int value = static_cast<int>(anchor);
  return value < 0 || value > 8 ? -1 : value % 3;
}

}  // namespace

void RecycleScrollRect::Awake() {
  // One scroll axis only.
  vertical = !horizontal;
}

RecycleScrollRect::SlotRing::iterator RecycleScrollRect::Next(SlotRing::iterator it) {
  ++it;
  return it == SlotList.end() ? SlotList.begin() : it;
}

RecycleScrollRect::SlotRing::iterator RecycleScrollRect::Prev(SlotRing::iterator it) {
  if (it == SlotList.begin()) it = SlotList.end();
  return --it;
}

int RecycleScrollRect::PoolLines() const {
  return CeilDiv(static_cast<int>(SlotList.size()), Div());
}

int RecycleScrollRect::DataLines() const {
  return CeilDiv(dataSize_, Div());
}

// Old slots are hidden and reused, so a new template shapes only slots made from now on. Set
// OnDragIndex and OnClickSlot first: without OnDragIndex hidden slots are not shown again, and
// clicks are bound only if OnClickSlot is set.
void RecycleScrollRect::SetSlotObject(GameObject* slotTemplate, int count) {
  SlotObjectT = slotTemplate;
  dataSize_ = count;
  for (auto& slot : SlotList) {
    if (!slot) continue;
    slot->SetActive(false);
    if (OnClickSlot)
      if (auto* button = slot->GetComponent<engine::ui::Button>()) button->onClick.RemoveAllListeners();
  }
  // With a count of zero Init returns at once; the unset cursor then keeps SetPosition and
  // CalculatePosition from doing anything.
  SlotCurIndex.reset();
  Init();
}

void RecycleScrollRect::BindClick(GameObject& slot) {
  if (!OnClickSlot) return;
  auto* button = slot.GetComponent<engine::ui::Button>();
  if (!button) return;
  // A slot is bound again on each build, so old listeners go first or one click would report
  // twice.
  button->onClick.RemoveAllListeners();
  Ref<RecycleScrollRect> self(this);
  Ref<GameObject> target(slot);
  // Reports the slot, not a data index, because the slot shows other items as the window moves.
  button->onClick.AddListener([self, target] {
    if (self && target && self->OnClickSlot) self->OnClickSlot(target.get());
  });
}

void RecycleScrollRect::Init() {
  if (dataSize_ <= 0) return;
  if (!content) {
    KvLog::LogWarning("RecycleScrollRect '" + gameObject().name() + "' has no content to put its slots in");
    return;
  }
  auto* own = gameObject().rectTransform();
  const engine::Rect view = own ? own->rect() : engine::Rect{};
  const float W = view.width;
  const float H = view.height;

  const bool fresh = SlotList.empty();
  Ref<GameObject> first;
  if (!fresh)
    first = SlotList.front();
  else if (SlotObjectT)
    first = engine::Instantiate(*SlotObjectT, content.get(), false);
  if (!first || !first->rectTransform()) {
    KvLog::LogWarning("RecycleScrollRect '" + gameObject().name() +
                      "' has no UI slot template to build from");
    return;
  }
  first->transform().SetParent(content.get(), false);
  if (fresh) SlotList.push_back(first);

  const engine::Rect slotRect = first->rectTransform()->rect();
  slotWidth = slotRect.width + static_cast<float>(widthSpace);
  slotHeight = slotRect.height + static_cast<float>(heightSpace);
  const float pitch = horizontal ? slotWidth : slotHeight;
  // Written as a negation so that NaN is caught along with zero and negative pitches.
  if (!(pitch > 0)) {
    // A window of lines cannot be counted without a pitch; keep the slot hidden instead.
    KvLog::LogWarning("RecycleScrollRect '" + gameObject().name() + "': the slot pitch is not positive");
    first->SetActive(false);
    return;
  }

  // For example, a view 500 high with a pitch of 120 gives 4 + 2 = 6 for L; N is then 7 slots for
  // D = 1 and 18 for D = 3.
  const int D = Div();
  // Visible lines plus one on each side.
  const int L = TruncToInt((horizontal ? W : H) / pitch) + 2;
  const int lines = DataLines();
  // Whole lines, so that every step of the window hands over exactly one line of D slots.
  const int N = D == 1 ? D + L : D * L;

  content->anchorMin({0, 1});
  content->anchorMax({0, 1});
  if (horizontal)
    content->sizeDelta({slotWidth * lines + 3.0f * startWidthSpace, H});
  else
    content->sizeDelta({W, slotHeight * lines + 2.0f * startHeightSpace});

  // Taken before the pool grows, so SlotRing must keep iterators valid through push_back.
  SlotCurIndex = SlotList.begin();
  first->name("0");
  BindClick(*first);

  // With less data than N, one slot per item is enough and the last line may be partial; plain
  // scrolling then leaves the window where it is, since the pool covers all lines.
  const int wanted = N < dataSize_ ? N : dataSize_;
  auto it = std::next(SlotList.begin());
  for (int k = 1; k < wanted; ++k) {
    Ref<GameObject> slot;
    if (it != SlotList.end()) {
      slot = *it;
      ++it;
    } else {
      if (!SlotObjectT) {
        KvLog::LogWarning("RecycleScrollRect '" + gameObject().name() +
                          "' has no slot template to grow its pool");
        break;
      }
      slot = engine::Instantiate(*SlotObjectT, content.get(), false);
      if (!slot) break;
      if (auto* rect = slot->rectTransform()) {
        rect->anchorMin({0, 1});
        rect->anchorMax({0, 1});
      }
      SlotList.push_back(slot);
      it = SlotList.end();
    }
    if (!slot) continue;
    slot->name(std::to_string(k));
    BindClick(*slot);
  }
  // Slots kept from a bigger earlier build are shown again as well; they must report clicks too.
  for (; it != SlotList.end(); ++it)
    if (*it) BindClick(**it);

  // Offset and dataIndex return to the start together. Filling comes before placing, because
  // SetPosition stops at the first inactive slot.
  ScrollToStart();
  dataIndex = 0;
  SlotAllEvent();
  SetPosition();
}

void RecycleScrollRect::ScrollToStart() {
  horizontalNormalizedPosition(0);
  verticalNormalizedPosition(1);
}

// Passes i itself as the data index, which is right only while dataIndex is 0, so callers reset it
// first. The fill starts at SlotCurIndex, wherever the ring stands.
void RecycleScrollRect::SlotAllEvent() {
  if (!OnDragIndex || !SlotCurIndex) return;
  auto it = *SlotCurIndex;
  const int count = static_cast<int>(SlotList.size());
  for (int i = 0; i < count; ++i, it = Next(it)) {
    if (i >= dataSize_) continue;
    Ref<GameObject> slot = *it;
    if (!slot) continue;
    OnDragIndex(i, slot.get());
    if (slot && !slot->activeSelf()) slot->SetActive(true);
  }
}

// The x of the first column. With content 600 wide, slotWidth 100 and D = 3, the centred start is
// 50 + 300 - 150 = 200, giving columns at 200, 300 and 400; right alignment starts at 350. Both
// then add startWidthSpace.
float RecycleScrollRect::GetStartX() const {
  const float half = slotWidth * 0.5f;
  const float contentWidth = content ? content->rect().width : 0;
  const float D = static_cast<float>(Div());
  switch (AlignmentColumn(childAlignment)) {
    case 0:
      return half;
    case 1:
      return half + contentWidth * 0.5f - slotWidth * D * 0.5f + startWidthSpace;
    case 2:
      return half + contentWidth - slotWidth * D + startWidthSpace;
    default:
      return 0;
  }
}

// Places slots in ring order from SlotCurIndex. Vertically, slotHeight 120 and dataIndex 2 give Y0
// = -300, and the next line lies at -420, both less startHeightSpace.
void RecycleScrollRect::SetPosition() {
  if (!SlotCurIndex) return;
  const int D = Div();
  float X0 = 0, Y0 = 0;
  if (horizontal) {
    // dataIndex is zero or negative here, so -2 with slotWidth 100 starts at 50 + 200 = 250.
    X0 = slotWidth * 0.5f + slotWidth * static_cast<float>(-dataIndex);
    const float contentHeight = content ? content->rect().height : 0;
    switch (AlignmentColumn(childAlignment)) {
      case 1:
        Y0 = -(contentHeight * 0.5f - slotHeight * D * 0.5f + startHeightSpace);
        break;
      case 2:
        Y0 = -(contentHeight - slotHeight * D + startHeightSpace);
        break;
      default:
        Y0 = 0;
        break;
    }
  } else {
    Y0 = -(slotHeight * 0.5f + slotHeight * static_cast<float>(dataIndex));
    X0 = GetStartX();
  }
  auto it = *SlotCurIndex;
  const int count = static_cast<int>(SlotList.size());
  for (int k = 0; k < count; ++k, it = Next(it)) {
    GameObject* slot = it->get();
    // Hidden slots are the ones past the data's end, which sit last in the ring, so those after
    // the first need no place.
    if (!slot || !slot->activeSelf()) break;
    const int row = k / D;
    const int column = k % D;
    if (horizontal)
      slot->transform().localPosition({X0 + slotWidth * row + startWidthSpace,
                                       Y0 - (slotHeight * 0.5f + slotHeight * column) - startHeightSpace, 0});
    else
      slot->transform().localPosition(
          {X0 + slotWidth * column, Y0 - slotHeight * row - static_cast<float>(startHeightSpace), 0});
  }
}

void RecycleScrollRect::CalculatePosition() {
  if (!SlotCurIndex || !content) return;
  if (horizontal)
    CalculateHorizontal();
  else
    CalculateVertical();
}

// Steps the window to the line at the top of the view: offset 250 with lines of 100 and no start
// space gives m = 2.
void RecycleScrollRect::CalculateVertical() {
  const float lineHeight = slotHeight * content->localScale().y;
  if (lineHeight == 0) return;
  int m = TruncToInt((content->anchoredPosition().y - 1.5f * startHeightSpace) / lineHeight);
  // isFocus lets one pass through even when the line is unchanged or beyond the last full window.
  if (m == dataIndex && !isFocus) return;
  if (m < 0) return;
  // Counted in lines, so that a grid's last, partly filled line can still be reached. A jump past
  // the last window (a fast fling, a long frame) still brings the window to the end.
  if (m + PoolLines() > DataLines() && !isFocus) {
    m = DataLines() - PoolLines();
    if (m <= dataIndex) return;
  }
  isFocus = false;

  const int D = Div();
  const int C = static_cast<int>(SlotList.size());
  if (m > dataIndex) {
    for (int step = m - dataIndex; step > 0; --step) {
      for (int j = 0; j < D; ++j) {
        // The front slots go to the line just behind the window: with C = 18, D = 3 and dataIndex
        // 0 they take items 18, 19 and 20.
        const int index = j + C + dataIndex * D;
        Ref<GameObject> slot = **SlotCurIndex;
        if (slot) {
          if (index >= dataSize_)
            slot->SetActive(false);
          else if (OnDragIndex)
            OnDragIndex(index, slot.get());
        }
        SlotCurIndex = Next(*SlotCurIndex);
      }
      ++dataIndex;
      SetPosition();
    }
  }
  if (m < dataIndex) {
    for (int step = dataIndex - m; step > 0; --step) {
      for (int j = 0; j < D; ++j) {
        // Going back, the last slots come to the front in reverse: dataIndex 5 with D = 3 fills
        // items 14, 13 and 12.
        SlotCurIndex = Prev(*SlotCurIndex);
        Ref<GameObject> slot = **SlotCurIndex;
        if (!slot) continue;
        if (!slot->activeSelf()) slot->SetActive(true);
        if (OnDragIndex) OnDragIndex(dataIndex * D - 1 - j, slot.get());
      }
      --dataIndex;
      SetPosition();
    }
  }
  dataIndex = m;
  SetPosition();
}

// Mirrors CalculateVertical: content moves to negative x, so dataIndex counts down, and -250 with
// lines of 100 gives m = -2. isFocus is not consulted.
void RecycleScrollRect::CalculateHorizontal() {
  const float lineWidth = slotWidth * content->localScale().x;
  if (lineWidth == 0) return;
  int m = TruncToInt((content->anchoredPosition().x - 1.5f * startWidthSpace) / lineWidth);
  if (m == dataIndex || m > 0) return;
  if (-m + PoolLines() > DataLines()) {
    m = PoolLines() - DataLines();
    if (m >= dataIndex) return;
  }

  const int D = Div();
  const int C = static_cast<int>(SlotList.size());
  if (m < dataIndex) {
    for (int step = dataIndex - m; step > 0; --step) {
      for (int j = 0; j < D; ++j) {
        // Subtracting the negative dataIndex adds the items already passed: C = 7, D = 1 and
        // dataIndex -2 give item 9.
        const int index = j + C - dataIndex * D;
        Ref<GameObject> slot = **SlotCurIndex;
        if (slot) {
          if (index >= dataSize_)
            slot->SetActive(false);
          else if (OnDragIndex)
            OnDragIndex(index, slot.get());
        }
        SlotCurIndex = Next(*SlotCurIndex);
      }
      --dataIndex;
      SetPosition();
    }
  }
  if (m > dataIndex) {
    for (int step = m - dataIndex; step > 0; --step) {
      for (int j = 0; j < D; ++j) {
        SlotCurIndex = Prev(*SlotCurIndex);
        Ref<GameObject> slot = **SlotCurIndex;
        if (!slot) continue;
        if (!slot->activeSelf()) slot->SetActive(true);
        if (OnDragIndex) OnDragIndex(-dataIndex * D - 1 - j, slot.get());
      }
      ++dataIndex;
      SetPosition();
    }
  }
}

void RecycleScrollRect::LateUpdate() {
  ScrollView::LateUpdate();
#if YUVANTRA_DEVELOPER_TOOLS
  HandleTestKeys();
#endif
  // Offsets set by code may leave no velocity, so SetFocus and TutorialScroll call
  // CalculatePosition themselves.
  if (velocity().sqrMagnitude() >= 1e-10f) CalculatePosition();
}

#if YUVANTRA_DEVELOPER_TOOLS
void RecycleScrollRect::HandleTestKeys() {
  if (!content) return;
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::A)) content->anchoredPosition({content->anchoredPosition().x, testValueMin});
  if (Input::GetKeyDown(KeyCode::S)) content->anchoredPosition({content->anchoredPosition().x, testValueMax});
  if (Input::GetKeyDown(KeyCode::F)) CalculatePosition();
  if (Input::GetKeyDown(KeyCode::R)) SetPosition();
}
#endif

// Refills from the start with the pool and dataSize_ as they are; a new count needs SetSlotObject.
void RecycleScrollRect::Refresh() {
  ScrollToStart();
  dataIndex = 0;
  SlotAllEvent();
  SetPosition();
}

void RecycleScrollRect::SetFocus(int target) {
  if (!content) return;
  int k = target - static_cast<int>(SlotList.size()) / 2 + 2;
  if (k >= dataSize_)
    k = dataSize_ - 1;
  else if (k < 0)
    k = 0;
  // The start space added here cancels the one CalculateVertical takes off, so k comes back as m,
  // give or take float rounding.
  content->anchoredPosition(
      {content->anchoredPosition().x, slotHeight * content->localScale().y * k + 1.5f * startHeightSpace});
  isFocus = true;
  CalculatePosition();
  for (auto& slot : SlotList)
    if (slot && !slot->activeSelf()) slot->SetActive(true);
}

// Without content it returns and done is not called. The end value is lowered by 1.5 times
// startHeightSpace before the tween runs to it.
void RecycleScrollRect::TutorialScroll(float end, std::function<void()> done) {
  if (!content) return;
  Ref<RecycleScrollRect> self(this);
  const float startX = content->anchoredPosition().x;
  engine::tween::To<float>(
      [self] { return self && self->content ? self->content->anchoredPosition().y : 0.0f; },
      [self, startX](float y) {
        if (!self || !self->content) return;
        self->content->anchoredPosition({startX, y});
        self->CalculatePosition();
      },
      end - 1.5f * startHeightSpace, 1.8f)
      .SetEase(engine::tween::Ease::InQuart)
      .SetTarget(self)
      .OnComplete(std::move(done));
}
