/*
 * Builds two particle children with renderers and, on each Play, gives them the material that fits
 * the current game type. The base Play comes first, so the effect still starts when there is no
 * material registry.
 */
#include "core/effects/GetGoldEffect.h"

#include "core/GameRoot.h"
#include "core/Materials.h"
#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystemRenderer.h"

void GetGoldEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<GetGoldEffect>();
  for (const char* name : {"Sparkle", "Glow"}) {
    Kestovar::EffectTemplate::AddParticles(fx, root, name);
    fx.particles.back()->gameObject().AddComponent<engine::ParticleSystemRenderer>();
  }
}

void GetGoldEffect::Play(engine::Vector3 worldPos, engine::Transform* followTrans) {
  Effect::Play(worldPos, followTrans);
  const GameRoot* gameRoot = GameRoot::Instance();
  // Without a game root this is false and the ordinary material is used.
  const bool event = gameRoot && gameRoot->CurGameType == GameType::Event;
  const Kestovar::Materials* materials = Kestovar::Materials::Instance();
  if (!materials) return;
  auto material = materials->GetMaterial(event ? "effectGetCashEvent" : "effectGetCash");
  for (auto& p : particles)
    if (p)
      if (auto* r = p->GetComponent<engine::ParticleSystemRenderer>(); r && r->sharedMaterial() != material)
        r->sharedMaterial(material);
}
