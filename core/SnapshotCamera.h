#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class GameObject;
class Texture2D;
}  // namespace engine

namespace Kestovar {

// The root's snapshot camera: photographs one object alone (the facility outlines and their grey
// locked look). It sits on the "Snapshot Camera" object, beside the engine camera it drives, which
// only sees the "SnapShot" layer.
class SnapshotCamera : public engine::Component {
 public:
  // The orthographic size the next snapshots are taken with.
  void SetCameraSize(float size);
  // A new texture of width x height pixels with obj rendered alone, framed on obj and zoomed by scale
  // (the object's world scale, so that a scaled object fills the picture as an unscaled one would).
  // The object and its children are on the snapshot layer only while it renders. None without a
  // camera or for a size of 0 or less; the caller owns the texture.
  std::shared_ptr<engine::Texture2D> TakeObjectSnapshot(engine::GameObject& obj, int width, int height,
                                                        float scale);

  engine::Camera* camera() const;
};

}  // namespace Kestovar
