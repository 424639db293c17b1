/*
 * Builds a click effect from one particle system and picks its material on every play. The
 * override lets the base position, play and follow first, so a missing registry only skips the
 * material.
 */
#include "core/effects/ClickEffect.h"

#include "core/GameRoot.h"
#include "core/Materials.h"
#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystemRenderer.h"

void ClickEffect::BuildTemplate(engine::GameObject& root) {
  Fill(root.AddComponent<ClickEffect>(), root);
}

void ClickEffect::Play(engine::Vector3 worldPos, engine::Transform* followTrans) {
  Effect::Play(worldPos, followTrans);
  const GameRoot* gameRoot = GameRoot::Instance();
  // Without a game root this is false, so the ordinary material is used.
  const bool event = gameRoot && gameRoot->CurGameType == GameType::Event;
  const Kestovar::Materials* materials = Kestovar::Materials::Instance();
  if (!materials) return;
  auto material = materials->GetMaterial(event ? "effectGetCashEvent" : "effectGetCash");
  if (engine::Renderer* r = changeRenderer.get()) r->material(material);
}

void ClickEffect::Fill(ClickEffect& fx, engine::GameObject& root) {
  Kestovar::EffectTemplate::AddParticles(fx, root);
  // AddParticles must run first: back() reads the entry it lists.
  if (engine::ParticleSystem* ps = fx.particles.back().get())
    fx.changeRenderer = &ps->gameObject().AddComponent<engine::ParticleSystemRenderer>();
}
