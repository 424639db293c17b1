/*
 * Builds the shared bubble template with UnitDialogEnemyEffect as its effect component.
 */
#include "core/effects/UnitDialogEnemyEffect.h"

#include "engine/core/GameObject.h"

void UnitDialogEnemyEffect::BuildTemplate(engine::GameObject& root) {
  BuildBubble(root, root.AddComponent<UnitDialogEnemyEffect>());
}
