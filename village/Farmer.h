#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Routine;
namespace anim {
class Animator;
}
}  // namespace engine
class HUDBottom;

// The look of a farmer in one era: the model's animator ("Run", "Attack", "Idle" and the attack slot
// "Switch_Attack") and the gold it carries home. The farmer that loaded it keeps walking whether or
// not the look is there.
class Farmer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> GoldObject;
  engine::Ref<engine::anim::Animator> Anim;
  // Runs once the model has taken its attack clip (the farmer replays its state then).
  std::function<void()> loadDone;
  engine::Ref<HUDBottom> bottom;

  void Awake() override;
  void Start() override;
  // The attack event of the model's swing: a mining sound while the farm page is what the player sees.
  void Attack();

  // "Unit_W_Miner_01" to "Unit_W_Miner_08", one per era.
  static void RegisterModels(engine::AssetCatalog& catalog);
  static void BuildModel(engine::GameObject& root, int era);

 private:
  engine::Routine TakeClipAtEndOfFrame();
};
