#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "screens/InGamePageUI.h"

namespace engine {
class GameObject;
class ParticleSystem;
namespace ui {
class Button;
class CanvasGroup;
}  // namespace ui
}  // namespace engine
class HUDUnitInfoComponent;

// Page 2 of the bottom pager, over the village: the army panel, the side buttons for barracks
// upgrade, research and hero skills, each shown once its content has opened, and the overlay shown
// while heroes recover.
class PageIngame : public InGamePageUI {
 public:
  engine::Ref<HUDUnitInfoComponent> info;
  engine::Ref<engine::GameObject> sideUI;
  engine::Ref<engine::ui::Button> upgradeBtn;
  engine::Ref<engine::GameObject> upgradeBtnOpenAnim;
  engine::Ref<engine::ui::Button> labBtn;
  engine::Ref<engine::GameObject> labBtnOpenAnim;
  engine::Ref<engine::ui::Button> skillUpBtn;
  engine::Ref<engine::ui::Button> heroGachaBtn;
  engine::Ref<engine::GameObject> recoveryEffect;
  engine::Ref<engine::ui::CanvasGroup> recoveryCG;
  engine::Ref<engine::ParticleSystem> recoveryEfc;

  void Show() override;
  void Hide() override;

  void ShowSideUI(bool show);
  void ShowRecoveryEffect(bool show);
  // Tutorial steps call these when they unlock the buttons.
  void OpenUpgrade();
  void OpenLab();
  void OpenGacha() {}
  void OffCreateBtn() {}
  void OnClickUpgrade();
  void OnClickLab();
  void OnClickUpBtn();
  void OnClickHeroGacha();

  // The army panel and the three side buttons under the page's side group.
  static void Build(PageIngame& page);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::tween::Tween recoveryFade_;
};
