#pragma once
#include <functional>
#include <list>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/GraphicTypes.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class GameObject;
}

// A scroll view over a long list or grid that keeps only about one window of item views (slots)
// and hands them to other items as the content scrolls. The slots form a ring: the current node
// shows the first item of the window, and a scroll by one line moves the line that left the window
// to the other side. The owner fills a slot when told which item it now shows.
class RecycleScrollRect : public engine::ui::ScrollView {
 public:
  using SlotRing = std::list<engine::Ref<engine::GameObject>>;

  // Items per line across the scroll direction (at least 1).
  int DivCnt = 1;
  int widthSpace = 0;
  int heightSpace = 0;
  int startWidthSpace = 0;
  int startHeightSpace = 0;
  // Only its column counts: left, centre or right.
  engine::ui::TextAnchor childAlignment = engine::ui::TextAnchor::UpperLeft;
  // This slot now shows the item with that index.
  std::function<void(int, engine::GameObject*)> OnDragIndex;
  std::function<void(engine::GameObject*)> OnClickSlot;
  engine::Ref<engine::GameObject> SlotObjectT;
  SlotRing SlotList;
  // The slot showing the first item of the window; none before building.
  std::optional<SlotRing::iterator> SlotCurIndex;
  // First line of the window: a row index in a vertical list, the negated column index in a
  // horizontal one.
  int dataIndex = 0;
  // Pitch: the template's size plus spacing.
  float slotWidth = 0;
  float slotHeight = 0;
  float testValueMin = 0;
  float testValueMax = 2000;
  // The next window move runs even when the line did not change or the window would pass the end.
  bool isFocus = false;

  int dataSize() const { return dataSize_; }
  void dataSize(int value) { dataSize_ = value; }

  void Awake() override;

  void SetSlotObject(engine::GameObject* slotTemplate, int count);
  void AddListener(std::function<void(int, engine::GameObject*)> listener) {
    OnDragIndex = std::move(listener);
  }
  void AddClickListener(std::function<void(engine::GameObject*)> listener) {
    OnClickSlot = std::move(listener);
  }
  SlotRing& GetSlotList() { return SlotList; }
  void Refresh();
  // Vertical lists: brings the target item's line near the top of the window.
  void SetFocus(int target);
  // Eases the content down to end over 1.8 s, moving the window as it goes.
  void TutorialScroll(float end, std::function<void()> done);
  float GetStartX() const;

  void Init();
  void SlotAllEvent();
  void SetPosition();
  void CalculatePosition();

 protected:
  void LateUpdate() override;

 private:
  int Div() const { return DivCnt < 1 ? 1 : DivCnt; }
  // Lines of the pool, rounded up.
  int PoolLines() const;
  int DataLines() const;
  void BindClick(engine::GameObject& slot);
  void ScrollToStart();
  void CalculateVertical();
  void CalculateHorizontal();
  SlotRing::iterator Next(SlotRing::iterator it);
  SlotRing::iterator Prev(SlotRing::iterator it);
  // The keyboard test keys; defined in developer builds only.
  void HandleTestKeys();

  int dataSize_ = 0;
};
