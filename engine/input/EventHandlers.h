/*
 * Callbacks through which a component takes part in pointer input. The event system finds them by
 * dynamic_cast on the components of an object, so one component may inherit several. The data
 * pointer refers to a record reused between calls: copy what must outlast the call.
 */
#pragma once

namespace engine {

struct PointerEventData;

// Pointer handlers; components implement them. Game code may call them directly with null.
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData* e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData* e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData* e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData* e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData* e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData* e) = 0;
};

}  // namespace engine
