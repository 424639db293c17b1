/*
 * Builds a text effect whose SetText restarts the animation state itself and then shows the new
 * text.
 */
#include "core/effects/BeggarConsumeEffect.h"

#include "engine/core/GameObject.h"

namespace {
constexpr const char* kTextState = "Common_Text_Animation";
}

void BeggarConsumeEffect::BuildTemplate(engine::GameObject& root) {
  Build(root.AddComponent<BeggarConsumeEffect>(), root, kTextState);
}

void BeggarConsumeEffect::SetText(const std::string& value) {
  Replay(kTextState);
  ShowText(value);
}
