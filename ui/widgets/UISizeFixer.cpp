/*
 * Waits for the end of the starting frame, then places and sizes its rectangle from left's.
 */
#include "ui/widgets/UISizeFixer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void UISizeFixer::Start() {
  StartCoroutine(FixAtEndOfFrame());
}

engine::Routine UISizeFixer::FixAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  Fix();
}

void UISizeFixer::Fix() {
  auto* own = gameObject().rectTransform();
  if (!own || !left) return;
  const float width = left->rect().width;
  const float height = left->rect().height;
  const engine::Vector2 at = own->anchoredPosition();
  // With left at x 100 and 200 by 50 in size, x becomes 0 and sizeDelta (500, 50).
  own->anchoredPosition({left->anchoredPosition().x - width * 0.5f, at.y});
  own->sizeDelta({width * 2.5f, height});
}
