/*
 * Builds the effect's template by adding the component and handing it to ClickEffect::Fill.
 */
#include "core/FacilityInfluencerEffect.h"

#include "core/EffectTemplate.h"
#include "engine/core/GameObject.h"

void FacilityInfluencerEffect::BuildTemplate(engine::GameObject& root) {
  ClickEffect::Fill(root.AddComponent<FacilityInfluencerEffect>(), root);
}
