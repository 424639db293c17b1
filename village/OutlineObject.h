#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Material;
class SpriteRenderer;
}  // namespace engine

// A sprite made from a snapshot of a facility: its outline while it is shown, or, in grey, the
// facility's locked look in its place.
class OutlineObject : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> sRenderer;
  // The facility that is photographed.
  engine::Ref<engine::GameObject> target;
  float snapCamSize = 2.5f;
  std::shared_ptr<engine::Material> defaultMaterial;
  // A snapshot sprite has been made (and is owned here).
  bool create = false;
  // The facility shows in its normal look.
  bool enable = false;

  // Shows or hides the outline, only while the facility shows in its normal look.
  void SwitchOn(bool value);
  // True: the facility itself shows; false: it hides behind its grey snapshot.
  void Enable(bool value);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
