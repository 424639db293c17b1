#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
namespace ui {
class Image;
}
}  // namespace engine

// Scrolls the texture of a UI image endlessly along one diagonal, on real time, so that it moves
// on while the game stands still.
class TileComponent : public engine::Component {
 public:
  enum class moveDir {
    LeftTop_To_RightBottom = 0,
    RightTop_To_LeftBottom = 1,
    LeftBottom_To_RightTop = 2,
    RightBottom_To_LeftlTop = 3
  };

  float moveSpeed = 0.1f;
  moveDir direction = moveDir::LeftTop_To_RightBottom;
  std::shared_ptr<engine::Material> mat;
  engine::Ref<engine::ui::Image> targetImg;

 protected:
  void Start() override;
  void Update() override;
};
