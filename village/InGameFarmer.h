#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/Vector3.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace anim {
class Animator;
}
}  // namespace engine
class Farmer;

// A worker of the farm: it walks from its home spot to its work spot, works, carries the gold home
// and reports the trip, then starts again; the farm can also send it to a treasure and back. It runs
// on the unscaled frame time, so a paused game does not stop it, stretched by one speed factor.
class InGameFarmer : public engine::Component {
 public:
  enum class State {
    none = 0,
    goFarm = 1,
    farming = 2,
    backBase = 3,
    delay = 4,
    goTreasure = 5,
    farmingTreasure = 6,
    backBaseTreasure = 7,
    treasureDelay = 8,
  };

  // Set in the template.
  engine::Ref<engine::Transform> charRoot;
  engine::Ref<engine::Transform> moneyUITrans;

  engine::Ref<Farmer> charInst;
  engine::Ref<engine::GameObject> goldObject;
  engine::Ref<engine::anim::Animator> anim;
  // A gem bubble of the farm stands over this farmer.
  bool HaveFarmingUI = false;
  float farmingTime = 0;
  float moveTime = 0;
  float stayTime = 0;
  engine::Vector3 basePos;
  engine::Vector3 targetPos;
  engine::Vector3 treasureWorkPos;
  engine::Vector3 treasurePos;
  engine::Vector3 treasureStart;
  // Walked fraction (0 to 1) in the walks, seconds in the waits.
  float deltaTime = 0;
  State curState = State::none;
  State stateAfterDelay = State::none;
  std::function<void(engine::Vector3)> sendMoneyEvent;
  float boostSpeed = 1;
  float speed_booster_increment_value = 0;

  void Awake() override;
  void Update() override;

  void Init(float homeX, float homeY, float workX, float workY, std::function<void(engine::Vector3)> payOut);
  void ChangeModel();
  void StopWork();
  void WorkTreasure(engine::Vector3 work, engine::Vector3 treasure);
  void SetTreasureDone(engine::Vector3 position, engine::Vector3 treasure);
  void EndTreasureFarming();
  void EndTreasure();
  void SetTutorialSpeed(bool on);
  void ChangeState(State next, bool reset);
  void Move(engine::Vector3 start, engine::Vector3 destination, float t);

  // The factor while the booster or ads-free is on; a booster value of 0 or less counts as none.
  float BoosterFactor() const;
  bool IsTreasureState() const;
  // A farmer the farm hid and shows again starts its round from home.
  void Restart();

  // "InGameFarmer": the farmer root with its model parent and money anchor.
  static void BuildTemplate(engine::GameObject& root);
  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  void CreateModel(std::function<void()> onLoad);
  void Face(float againstX);
  void PlayStateAnim();

  // Bumped by every model request: a model that arrives after a newer request is released.
  std::uint32_t modelGeneration_ = 0;
  // The first model's start wait, kept until a model of the current request arrives.
  std::function<void()> pendingStart_;
};
