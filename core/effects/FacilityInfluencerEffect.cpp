/*
 * Adds its own component to the root and leaves the rest to ClickEffect::Fill.
 */
#include "core/effects/FacilityInfluencerEffect.h"

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"

void FacilityInfluencerEffect::BuildTemplate(engine::GameObject& root) {
  ClickEffect::Fill(root.AddComponent<FacilityInfluencerEffect>(), root);
}
