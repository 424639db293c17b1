/*
 * Builds a die with one short animation per face, and keeps its sprite hidden between being
 * enabled and being told which face to play.
 */
#include "core/effects/DiceEffect.h"

#include <memory>

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "core/SpriteAnimation.h"

void DiceEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<DiceEffect>();
  auto body = engine::GameObject::Create("Dice", &root.transform());
  auto& renderer = body->AddComponent<engine::SpriteRenderer>();
  auto& anim = body->AddComponent<SpriteAnimation>();
  anim.srenderer = &renderer;
  // Face 3 becomes "Dice_3" with frames "Dice_3_0" to "Dice_3_3", so PlayAnimation takes the keys
  // "Dice_1" to "Dice_6".
  for (int face = 1; face <= 6; ++face) {
    SpriteAnimation::AnimationInfo info;
    info.aniName = "Dice_" + std::to_string(face);
    info.loop = false;
    for (int i = 0; i < 4; ++i) {
      SpriteAnimation::AniSpriteInfo frame;
      frame.sprite = std::make_shared<engine::Sprite>();
      frame.sprite->name = info.aniName + "_" + std::to_string(i);
      info.list.push_back(frame);
    }
    anim.infos.push_back(std::move(info));
  }
  fx.ani = &anim;
  Kestovar::EffectTemplate::AddParticles(fx, root);
}

// Runs again on each reuse, so the last roll's face does not show. PlayAnimation has to come after
// activation, or this hides it.
void DiceEffect::OnEnable() {
  if (SpriteAnimation* a = ani.get())
    if (engine::SpriteRenderer* r = a->GetSpriteRenderer()) r->enabled(false);
}

void DiceEffect::PlayAnimation(const std::string& key) {
  SpriteAnimation* a = ani.get();
  if (!a) return;
  if (engine::SpriteRenderer* r = a->GetSpriteRenderer()) r->enabled(true);
  a->Play(key);
}
