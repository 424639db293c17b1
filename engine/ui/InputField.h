#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

// A one-line text field: a click focuses it, typed characters append, Backspace deletes one
// character, Return ends editing.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  std::string text;
  Event<std::string> onValueChanged, onEndEdit;
  Ref<Text> textComponent;   // shows `text` when set; reads null once destroyed
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();   // ends editing (onEndEdit) when focused
  void OnPointerClick(PointerEventData* eventData) override;
  // Applies typed input: '\b' deletes, '\n' or '\r' ends editing, other characters append.
  void ProcessTyped(const std::string& typed);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Show();
  bool focused_ = false;
};

}  // namespace engine::ui
