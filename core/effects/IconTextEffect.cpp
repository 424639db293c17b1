/*
 * Builds the gold text's template around a single animator state, and sets its text, replaying
 * that state on request.
 */
#include "core/effects/IconTextEffect.h"

#include "engine/core/GameObject.h"

namespace {
constexpr const char* kTextState = "Show";
}

void IconTextEffect::BuildTemplate(engine::GameObject& root) {
  Build(root.AddComponent<IconTextEffect>(), root, kTextState);
}

void IconTextEffect::SetText(const std::string& value, bool playAni) {
  ShowText(value);
  if (playAni) Replay(kTextState);
}
