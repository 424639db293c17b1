#pragma once
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

// Victory or defeat after a tutorial battle, with the way on: the next battle after a won first
// battle, otherwise home to the village.
class PopupTutorialBattleResult : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupTutorialBattleResult;

  engine::Ref<engine::ui::Button> NextStageBtn;
  engine::Ref<engine::ui::Button> GotoHomeBtn;
  engine::Ref<engine::GameObject> victoryObj, defeatObj;
  // The result is the tutorial's last battle's: no next battle is left, so Next leads home.
  bool lastBattle = false;

  void Set(bool first);
  void OnClickNext();
  void OnClickGoToHome();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
};
