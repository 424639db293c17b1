/*
 * Builds the level-up text effect and drives its text, with one animation state name shared by the
 * template and each replay.
 */
#include "core/effects/BarracksLvUpEffect.h"

#include "engine/core/GameObject.h"

namespace {
constexpr const char* kTextState = "Common_Text_Animation";
}

void BarracksLvUpEffect::BuildTemplate(engine::GameObject& root) {
  Build(root.AddComponent<BarracksLvUpEffect>(), root, kTextState);
}

void BarracksLvUpEffect::SetString(const std::string& value) {
  ShowText(value);
}

void BarracksLvUpEffect::Play() {
  Effect::Play();
  Replay(kTextState);
}
