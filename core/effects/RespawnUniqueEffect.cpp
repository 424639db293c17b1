/*
 * Builds the shared respawn template with RespawnUniqueEffect as its effect component.
 */
#include "core/effects/RespawnUniqueEffect.h"

#include "engine/core/GameObject.h"

void RespawnUniqueEffect::BuildTemplate(engine::GameObject& root) {
  Fill(root.AddComponent<RespawnUniqueEffect>(), root);
}
