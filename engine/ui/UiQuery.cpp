/*
 * Answers questions about one object as a user would meet it: what it reads, whether it is
 * visible, where to tap it and whether the tap would count. The answers are worked out from the
 * live component tree on each call, with no state kept in between. TypeText is the one call that
 * takes the object as mutable, and it fills in a text field.
 */
#include "engine/ui/UiQuery.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include "engine/render/Camera.h"

namespace engine::ui {

std::string UiQuery::TextOf(const GameObject& go) {
  const Text* t = go.GetComponentInChildren<Text>(true);
  return t != nullptr ? t->visibleText() : std::string();
}

std::string UiQuery::RawTextOf(const GameObject& go) {
  const Text* t = go.GetComponentInChildren<Text>(true);
  return t != nullptr ? t->text() : std::string();
}

bool UiQuery::IsShown(const GameObject& go) {
  if (!go.activeInHierarchy() || go.markedForDestroy()) return false;
  bool underCanvas = false;
  for (Transform* t = &go.transform(); t != nullptr; t = t->parent()) {
    // One enabled canvas anywhere on the way up is enough, yet the walk continues to the root
    // because a transparent group higher up still hides the object.
    for (Canvas* c : t->gameObject().GetComponents<Canvas>())
      if (c->enabled()) underCanvas = true;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled() && g->alpha <= 0) return false;
  }
  return underCanvas;
}

Vector2 UiQuery::ScreenPointOf(const GameObject& go) {
  if (const RectTransform* rt = go.rectTransform()) {
    Vector3 world = rt->TransformPoint(Vector3(rt->rect().center()));
    return RectTransformUtility::WorldToScreenPoint(UiSystem::EventCameraFor(*rt), world);
  }
  return RectTransformUtility::WorldToScreenPoint(Camera::main(), go.transform().position());
}

std::string UiQuery::TapRefusal(const GameObject& go) {
  for (const Selectable* s : go.GetComponents<Selectable>())
    if (s->enabled() && !s->IsInteractable()) return "it is not interactable";
  return {};
}

bool UiQuery::TypeText(GameObject& go, std::string_view text) {
  InputField* field = go.GetComponent<InputField>();
  if (field == nullptr) return false;
  // Compared before the assignment below, which would make the two equal.
  bool changed = field->text != text;
  field->text = std::string(text);
  // The label is filled before any event is raised, so listeners find field and label in step. The
  // end of editing is reported even when the text did not change.
  if (field->textComponent != nullptr) field->textComponent->text(field->text);
  if (changed) field->onValueChanged.Invoke(field->text);
  if (field->isFocused()) field->DeactivateInputField();   // raises onEndEdit
  else field->onEndEdit.Invoke(field->text);
  return true;
}

}  // namespace engine::ui
