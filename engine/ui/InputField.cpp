/*
 * Edits a string from characters typed while focused and mirrors it into an optional text
 * component. Update feeds the input to ProcessTyped, which reports a batch of characters as one
 * change.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void InputField::ActivateInputField() {
  if (IsInteractable() && isActiveAndEnabled()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData*) { ActivateInputField(); }

void InputField::Show() {
  if (textComponent != nullptr) textComponent->text(text);
}

void InputField::ProcessTyped(const std::string& typed) {
  if (!focused_ || typed.empty()) return;
  std::string before = text;
  for (char c : typed) {
    if (c == '\b') {
      // Remove one whole UTF-8 character.
      while (!text.empty()) {
        unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Bytes of the form 10xxxxxx continue a character, so popping stops after its lead byte:
        // C3 A9 goes as a whole.
        if ((last & 0xC0) != 0x80) break;
      }
    } else if (c == '\n' || c == '\r') {
      // Listeners get the pending change before onEndEdit; characters after the Return are
      // dropped.
      if (text != before) {
        Show();
        onValueChanged.Invoke(text);
        before = text;
      }
      DeactivateInputField();
      return;
    } else {
      text += c;
    }
  }
  if (text != before) {
    Show();
    onValueChanged.Invoke(text);
  }
}

void InputField::Update() {
  if (focused_) ProcessTyped(Input::inputString());
  else Show();
}

// Disabling drops the focus without raising onEndEdit.
void InputField::OnDisable() { focused_ = false; }

}  // namespace engine::ui
