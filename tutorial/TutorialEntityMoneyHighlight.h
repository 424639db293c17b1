#pragma once
#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "tutorial/TutorialEntity.h"

namespace engine {
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

// Frames a registered object with the farm at its tutorial speed until the player's money grows.
class TutorialEntityMoneyHighlight : public TutorialEntity {
 public:
  // The undo-ledger key of the farm's tutorial speed.
  static constexpr const char* kFarmSpeedKey = "farm_tutorial_speed";

  bool mask = false;
  engine::Ref<engine::ui::RectTransform> maskTrans;
  TutorialIdent id = TutorialIdent::None;
  engine::Ref<engine::Transform> effectObj;
  float paddingValue = 1.5f;
  // The money one second after the start.
  engine::BigInteger oldMoney{0};

  void StartEntity() override;
  void Update() override;

 private:
  static void SetFarmSpeed(bool tutorial);

  bool watching_ = false;
  bool measured_ = false;
  float elapsed_ = 0;
};
