#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Vector2.h"
#include "engine/system/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
namespace anim {
class Animator;
}
}  // namespace engine
class AnimationEventReceive;
class FarmData;
class HUDBottom;
class InGameFarmer;
class InGameGemFarmingUI;
class InGameTreasureUI;
class PopupFarmUpgrade;

// The farm of the village: what the player buys on the farm card becomes farmers that walk from
// their home spots to their work spots and back, each trip paying the farm's gold. It puts gem
// bubbles over farmers, carries the treasure hunt of the farm record, shows its red dot and opens
// the upgrade popup when tapped. The stage sets it up once per village load.
class InGameBarracksFarm : public engine::Component {
 public:
  // Set in the stage's template.
  engine::Ref<engine::anim::Animator> anim;
  std::vector<engine::Ref<engine::GameObject>> eraObject;
  std::vector<engine::Ref<engine::Transform>> farmingPoint;
  std::vector<engine::Ref<engine::Transform>> baseTrans;
  engine::Ref<engine::Transform> farmerRoot;
  engine::Ref<engine::GameObject> redDot;
  engine::Ref<engine::GameObject> treasureObj;
  engine::Ref<engine::Collider2D> treasureCollider;
  std::vector<engine::Ref<engine::Transform>> treasurePointList;
  std::vector<engine::Ref<engine::Transform>> treasureFarmerPointList;
  engine::Ref<engine::GameObject> treasureFocusObj;
  engine::Ref<AnimationEventReceive> objAniEvent;

  std::vector<engine::Ref<InGameFarmer>> farmerList;
  std::vector<engine::Ref<InGameFarmer>> treasureFarmerList;
  std::vector<engine::Ref<InGameGemFarmingUI>> gemFarmingUIList;
  engine::Ref<InGameTreasureUI> treasureUI;
  FarmData* farmData = nullptr;
  engine::BigInteger farmEachMoney{0};
  int eraObjectIdx = 0;
  engine::tween::Sequence clickSeq;
  engine::Ref<PopupFarmUpgrade> upPopup;
  engine::Ref<HUDBottom> uiBottom;
  int boostValue = 1;
  int profit_booster_increment_value = 1;
  bool runNormalFarming = false;
  bool runAdsFarming = false;
  int farm_finding_noraml_gem_value = 0;
  int farm_finding_ad_gem_value = 0;
  int farm_finding_noraml_delay_time = 0;
  int farm_finding_ad_delay_time = 0;

  void Awake() override;
  void Init();
  void OnChangeEraObj();
  void SetFarmingGem(bool free);
  void HidePage();
  engine::Transform* GetBaseTrans() const;
  void SetTutorialSpeed(bool on);
  void EndTreasureHunt();
  void OnClickFarm();
  void OnClickTreasureObj();
  void GetMoney(engine::Vector3 position);

  void CalculateFarmMoney();
  void OnChangeLevel(int level);
  void OnChangeOrder(int order);
  void CreateFarmer();
  void OnChangeEra(int era);
  void FarmerEraUp();
  void SetEraObject();
  void CheckRedDot();
  void OnChangeTuto(bool active);
  void ClickAniTween();
  InGameGemFarmingUI* GetGemFarmingUI() const;
  void OnChangeTreasureOpen(bool on);
  void OnChangeTreasureDone(bool on);
  void OnChangeTreasureHunt(bool on);
  void StartTreasureHunt();
  void TreasureFarmeringEnd();
  int GetRandomTreasurePointIdx() const;

  // Farmers asked for whose instances have not arrived yet.
  int PendingFarmers() const { return pendingFarmers_; }
  // Farmers in the list that work (the shown ones).
  int ShownFarmers() const;

 private:
  engine::Transform* ClickRoot() const;
  void PlaceTreasure();
  engine::Vector3 TreasurePos() const;
  // Takes up to the hunt's number of farmers to the treasure's work spots; done: at once, working.
  void TakeTreasureFarmers(bool done);
  void OnFarmerArrived(InGameFarmer* farmer);

  int wantedFarmers_ = 0;
  int pendingFarmers_ = 0;
};
