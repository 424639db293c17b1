/*
 * Shows a hit number and moves it frame by frame. SetText writes the text and calls PlayMotion,
 * which records the start position and random offsets; Update then advances the clock and
 * PlaceMotion derives the whole pose from it. The instance must therefore be positioned before
 * SetText is called.
 */
#include "core/effects/DamageEffect.h"

#include <algorithm>

#include "core/Config.h"
#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/Random.h"
#include "engine/tween/Ease.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kMotionSeconds = 0.5f;
constexpr float kRiseSeconds = 0.2f;

}  // namespace

void DamageEffect::BuildTemplate(engine::GameObject& root) {
  Fill(root.AddComponent<DamageEffect>(), root);
}

void DamageEffect::Fill(DamageEffect& fx, engine::GameObject& root) {
  fx.group = &root.AddComponent<engine::ui::CanvasGroup>();
  fx.text = &Kestovar::EffectTemplate::AddText(root, "Text", 48);
}

void DamageEffect::SetText(const std::string& value, const std::string& colorKey) {
  engine::ui::Text* t = text.get();
  if (t && !colorKey.empty())
    if (const Kestovar::Config* config = Kestovar::Config::Instance())
      t->color(config->GetTextColor(colorKey));
  if (t) t->text(value == "0" ? "1" : value);
  PlayMotion();
}

void DamageEffect::SetTextOnly(const std::string& value) {
  if (engine::ui::Text* t = text.get()) t->text(value);
}

void DamageEffect::PlayMotion() {
  // Every later pose is computed from this point, not from the previous frame, so rounding does
  // not build up.
  motionStart_ = transform().localPosition();
  motionDx_ = static_cast<float>(engine::Random::Range(-50, 50));
  motionRise_ = static_cast<float>(engine::Random::Range(120, 220));
  if (engine::ui::CanvasGroup* g = group.get()) g->alpha = 1;
  // A reused number may still be moving from its last hit: it starts again from here.
  moving_ = true;
  motionFrame_ = engine::Time::frameCount();
  motionTime_ = 0;
}

void DamageEffect::Update() {
  // The base step runs first because following writes the position too; while the jump runs, its
  // own placement wins.
  Effect::Update();
  if (!moving_ || engine::Time::frameCount() == motionFrame_) return;
  motionTime_ += engine::Time::deltaTime();
  PlaceMotion(static_cast<float>(motionTime_));
  // Tested after placing, so the last step still draws the end pose: at 0.52 s the progress clamps
  // to 1.
  if (motionTime_ >= kMotionSeconds) moving_ = false;
}

void DamageEffect::PlaceMotion(float elapsed) {
  using engine::tween::Ease;
  // Eased progress of one phase, held at 0 before it begins and at 1 after it ends.
  auto part = [elapsed](float begin, float duration, Ease ease) {
    return engine::tween::Evaluate(ease, std::clamp((elapsed - begin) / duration, 0.0f, 1.0f));
  };
  const engine::Vector3 s = motionStart_;
  const float top = s.y + motionRise_;
  const float x = s.x + motionDx_ * part(0, kMotionSeconds, Ease::Linear);
  // With s.y 0 and a rise of 150, y climbs to 150 by 0.2 s, then falls to 100 by 0.5 s.
  const float y = elapsed < kRiseSeconds ? s.y + (top - s.y) * part(0, kRiseSeconds, Ease::OutQuart)
                                         : top - 50 * part(kRiseSeconds, kMotionSeconds - kRiseSeconds,
                                                           Ease::InExpo);
  transform().localPosition({x, y, 0});
  if (engine::ui::CanvasGroup* g = group.get()) g->alpha = 1 - part(0, kMotionSeconds, Ease::OutQuart);
}
