/*
 * Builds the shared respawn template with RespawnRareEffect as its effect component.
 */
#include "core/effects/RespawnRareEffect.h"

#include "engine/core/GameObject.h"

void RespawnRareEffect::BuildTemplate(engine::GameObject& root) {
  Fill(root.AddComponent<RespawnRareEffect>(), root);
}
