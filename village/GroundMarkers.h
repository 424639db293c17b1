#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/system/Random.h"
#include "engine/system/Vector3.h"
#include "engine/system/Vector4.h"
#include "village/InGameBeggar.h"

// What both gathering grounds share: bounds read from their four markers and the research swap.
namespace Kestovar::GroundMarkers {

inline float X(const engine::Ref<engine::Transform>& t) {
  return t ? t->position().x : 0.0f;
}
inline float Y(const engine::Ref<engine::Transform>& t) {
  return t ? t->position().y : 0.0f;
}

// Left x, top y, right x, bottom y, read now.
inline engine::Vector4 Bounds(const engine::Ref<engine::Transform>& top,
                              const engine::Ref<engine::Transform>& bottom,
                              const engine::Ref<engine::Transform>& right,
                              const engine::Ref<engine::Transform>& left) {
  return {X(left), Y(top), X(right), Y(bottom)};
}

inline engine::Vector3 RandomPoint(const engine::Vector4& b) {
  const float x = engine::Random::Range(b.x, b.z);
  const float y = engine::Random::Range(b.y, b.w);
  return {x, y, 0};
}

inline void Enter(std::vector<engine::Ref<InGameBeggar>>& list, InGameBeggar* igb, bool remake) {
  if (!remake && igb) list.emplace_back(igb);
}

// Every listed walker of uid's type turns into uid.
inline void Upgrade(const std::vector<engine::Ref<InGameBeggar>>& list, int uid) {
  const int type = uid / 100;
  // Remaking may touch the list only through a later arrival; walk a copy of the handles.
  const std::vector<engine::Ref<InGameBeggar>> walkers = list;
  for (const auto& ref : walkers)
    if (InGameBeggar* walker = ref.get(); walker && walker->UnitIdx() / 100 == type)
      walker->RemakeIdleUnit(uid);
}

}  // namespace Kestovar::GroundMarkers
