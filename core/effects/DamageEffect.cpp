#include "core/effects/DamageEffect.h"

#include <functional>

#include "core/Config.h"
#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

// A tween of one value from a fixed start to a fixed end.
engine::tween::Tween Between(float from, float to, float duration, std::function<void(float)> set) {
  return engine::tween::To<float>([] { return 0.0f; },
                                  [from, to, set = std::move(set)](float u) { set(from + (to - from) * u); },
                                  1.0f, duration);
}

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
  engine::Transform& tr = transform();
  const engine::Vector3 s = tr.localPosition();
  const int dx = engine::Random::Range(-50, 50);
  const int rise = engine::Random::Range(120, 220);
  if (engine::ui::CanvasGroup* g = group.get()) g->alpha = 1;

  engine::Ref<engine::Transform> self(tr);
  auto setX = [self](float x) {
    if (engine::Transform* t = self.get()) {
      engine::Vector3 p = t->localPosition();
      t->localPosition({x, p.y, 0});
    }
  };
  auto setY = [self](float y) {
    if (engine::Transform* t = self.get()) {
      engine::Vector3 p = t->localPosition();
      t->localPosition({p.x, y, 0});
    }
  };
  engine::Ref<engine::ui::CanvasGroup> fade = group;
  auto setAlpha = [fade](float a) {
    if (engine::ui::CanvasGroup* g = fade.get()) g->alpha = a;
  };

  // A reused number may still be moving from its last hit.
  motion_.Kill();
  const float top = s.y + static_cast<float>(rise);
  auto seq = engine::tween::MakeSequence();
  seq.Insert(0, Between(s.x, s.x + static_cast<float>(dx), 0.5f, setX).SetEase(engine::tween::Ease::Linear));
  seq.Insert(0, Between(s.y, top, 0.2f, setY).SetEase(engine::tween::Ease::OutQuart));
  seq.Insert(0.2f, Between(top, top - 50, 0.3f, setY).SetEase(engine::tween::Ease::InExpo));
  seq.Insert(0, Between(1, 0, 0.5f, setAlpha).SetEase(engine::tween::Ease::OutQuart));
  seq.SetTarget(engine::Ref<engine::Object>(&gameObject()));
  motion_ = seq;
}
