#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
namespace anim {
class Animation;
}
class Material;
class SpriteRenderer;
class Transform;
}  // namespace engine

// A world pad that plays its animation and calls back a moment into it, and greys its pictures out
// while disabled.
class LaunchingPad : public engine::Component {
 public:
  engine::Ref<engine::Transform> addSlotBtnTrans;
  engine::Ref<engine::anim::Animation> ani;
  float delayTime = 0.15f;
  int floor = 0;
  int slotIdx = 0;
  std::vector<engine::Ref<engine::SpriteRenderer>> targetSRs;
  std::shared_ptr<engine::Material> grayScaleMat;
  std::shared_ptr<engine::Material> originMat;
  std::function<void()> MoveCallback;

  void Shot(std::function<void()> action);
  void SetEnable(bool value);

 protected:
  void Awake() override;
};
