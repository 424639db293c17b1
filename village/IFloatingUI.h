#pragma once

namespace engine {
class Transform;
}

// A widget of the world canvas, set up on the object it stands on.
class IFloatingUI {
 public:
  virtual ~IFloatingUI() = default;
  virtual void Init(engine::Transform* parent) = 0;
};
