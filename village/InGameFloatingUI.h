#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "village/IFloatingUI.h"

namespace engine {
class GameObject;
}

// The base of every widget on the world canvas. The world canvas lies in the village's world space,
// so a widget is placed by copying the world position of the object it stands on, and the camera
// projects both: at Init, at UpdatePos and, for a widget whose TrackingPos is set, every frame.
class InGameFloatingUI : public engine::Component, public IFloatingUI {
 public:
  // Follows FollowTrans every frame; set on each widget's template, never changed by code.
  bool TrackingPos = false;
  // The world object the widget stands on; none for none.
  engine::Ref<engine::Transform> FollowTrans;

  void Init(engine::Transform* parent) override;
  virtual void UpdatePos();

 protected:
  // The per-frame step runs after every update of the frame, so a tracking widget stands where its
  // object was moved to in the same frame.
  void LateUpdate() override;
};

namespace Kestovar::FloatingTemplate {

// World units per canvas pixel of a widget's look.
inline constexpr float kWorldPerPixel = 0.02f;

// A widget's template root: a rectangle of the look's size in world units, with the look under a
// "Look" child laid out in canvas pixels. Returns the look.
engine::GameObject& Root(engine::GameObject& root, float pixelWidth, float pixelHeight);

}  // namespace Kestovar::FloatingTemplate
