#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "engine/tween/Sequence.h"
#include "village/InGameBarracksBase.h"

namespace engine {
class AssetCatalog;
class GameObject;
}  // namespace engine
namespace Kestovar {
class BarracksUnitData;
}
class AnimationEventReceive;
class BarracksData;
class InGamePath;

// One barracks floor of the village: one unit line. Hidden under a forest until opened, one look
// per era, the production panel on a tap, and the units it produces walk to the gathering ground.
class InGameBarracks : public InGameBarracksBase {
 public:
  // Look k is the look of era k + 1; the parent of look 0 is the building's visual root.
  std::vector<engine::Ref<engine::GameObject>> eraObjList;
  engine::Ref<engine::GameObject> forestObj;
  // Shown only while the floor is not hidden.
  std::vector<engine::Ref<engine::GameObject>> hidingObjList;
  engine::Ref<engine::GameObject> stone;
  engine::Ref<AnimationEventReceive> animEvent;
  std::shared_ptr<BarracksData> barracksData;
  int eraObjIdx = -1;
  // The best researched unit of the line: the one produced now.
  std::shared_ptr<Kestovar::BarracksUnitData> unitTD;
  engine::tween::Sequence clickSeq;

  void Awake() override;
  void Init(int idx, int floor) override;
  // Draws the era's look and follows the research of the line; the path is not read.
  void Set(InGamePath* path);
  // The price of one unit now; 0 while the line has no researched unit.
  engine::BigInteger UnitCost();
  // The tap on the floor (an open floor opens the production panel).
  void OnClickBarracks();
  void ClickAniTween();
  // Enters one unit into the army at once and sends its walker; charges nothing and checks no
  // room. False (nothing produced) while the line has no researched unit.
  bool CreateProduct();
  void SetOpen(bool value);
  void SetHide(bool value);
  void SetStone(bool value);
  void TutorialHide(bool value);
  void OnChangeEra();
  void ChangeEraObject();
  void PlayLevelUpAni();
  void PlayAnimation(const char* state);
  void OnOpenAnotherUI(bool value);
  void ShowUI() {}

 private:
  engine::Ref<engine::Transform> visualRoot_;
};
