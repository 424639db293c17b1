/*
 * Moves an effect in a straight line at even speed from where it stands to a target, then runs a
 * one-time callback.
 */
#include "core/effects/DustEffect.h"

#include <algorithm>

#include "core/effects/EffectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void DustEffect::BuildTemplate(engine::GameObject& root) {
  auto& fx = root.AddComponent<DustEffect>();
  Kestovar::EffectTemplate::AddParticles(fx, root);
}

void DustEffect::StartAni(engine::Vector2 target) {
  const engine::Vector3 p = transform().position();
  StartPos = {p.x, p.y};
  EndPos = target;
  timeDelta = 0;
  gameObject().SetActive(true);
}

void DustEffect::Update() {
  if (timeDelta >= duration) {
    transform().position({EndPos.x, EndPos.y, 0});
    if (OnEnd) {
      // Emptied before the call, so the callback can set a new OnEnd for another flight.
      auto end = std::move(OnEnd);
      OnEnd = nullptr;
      end();
    }
  }
  // With timeDelta 0.25 and duration 0.5, t is 0.5, halfway; a duration of 0 gives 1.
  const float t = duration > 0 ? std::clamp(timeDelta / duration, 0.0f, 1.0f) : 1.0f;
  transform().position(
      {StartPos.x + (EndPos.x - StartPos.x) * t, StartPos.y + (EndPos.y - StartPos.y) * t, 0});
  timeDelta += engine::Time::deltaTime();
}
