/*
 * Builds a text effect around one animation state, the same one that each new text replays from.
 */
#include "core/effects/ClickFacilityEffect.h"

#include "engine/core/GameObject.h"

namespace {
constexpr const char* kTextState = "Common_Text_Animation_02";
}

void ClickFacilityEffect::BuildTemplate(engine::GameObject& root) {
  Build(root.AddComponent<ClickFacilityEffect>(), root, kTextState);
}

void ClickFacilityEffect::SetText(const std::string& value) {
  Replay(kTextState);
  ShowText(value);
}
