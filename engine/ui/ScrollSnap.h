#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;
class ScrollView;

// A page carousel on a horizontal ScrollView (on the same object). Pages are the active children
// of the content in sibling order, each one view wide, laid side by side. Moves run on the
// unscaled clock in LateUpdate, after the scroll view's own movement.
class ScrollSnap : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  int startingScreen = 0;
  float transitionSpeed = 7.5f;
  float swipeVelocityThreshold = 200;   // screen pixels per second

  int CurrentPage() const { return currentPage_; }
  int PageCount() const;
  // Animated: onSelectionChangeStart now, onSelectionChangeEnd when the move ends. Asked while
  // the carousel is disabled, the move is remembered and runs, with both events, on enable.
  void GoToScreen(int page);
  void NextScreen() { GoToScreen(currentPage_ + 1); }
  void PreviousScreen() { GoToScreen(currentPage_ - 1); }
  // Instant: no start or end event; cancels a move in progress.
  void JumpToScreen(int page);
  bool moving() const { return moving_; }

  // Appends a page at the end of the content.
  void AddChild(GameObject& page);
  // Takes every page out of the content (they become roots); the current page goes back to 0.
  void RemoveAllChildren(std::vector<Ref<GameObject>>& removed);

  Event<> onSelectionChangeStart;
  Event<int> onSelectionChangeEnd;
  Event<int> onSelectionPageChanged;
  Event<> onBeginDrag;
  Event<> onEndDrag;

  void OnBeginDrag(PointerEventData* eventData) override;
  void OnDrag(PointerEventData* eventData) override;
  void OnEndDrag(PointerEventData* eventData) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  ScrollView* scroll() const;
  RectTransform* content() const;
  float PageWidth() const;
  // Lays the pages out when the set of pages or the view's width changed. True when it did.
  bool Layout(bool force = false);
  float TargetPosition(int page) const;   // horizontal normalized position of a page
  int Clamp(int page) const;
  void Finish();

  std::vector<RectTransform*> pages_, laidOut_;
  float laidWidth_ = -1;
  int currentPage_ = 0;
  int targetPage_ = 0;
  int pendingPage_ = -1;   // asked while disabled
  bool moving_ = false;
  bool dragging_ = false;
  float dragDistance_ = 0;   // pixels moved by the finger this frame
  float dragVelocity_ = 0;   // pixels per second, of the last frame of the drag
};

}  // namespace engine::ui
