#pragma once
#include "engine/core/Event.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;   // code may invoke it directly, interactable or not
  void OnPointerClick(PointerEventData* eventData) override;
};

}  // namespace engine::ui
