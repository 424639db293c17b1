#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "screens/HUDSlide.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Button;
class Canvas;
}  // namespace ui
}  // namespace engine

// The right column of the village screen: the rotating package offer, the shop, the daily shop, the
// piggy bank and the ads-free offer, each shown once its content has opened. The container opens it
// under its right anchor; it slides away with the left column.
class HudRight : public Kestovar::UIBase, public Kestovar::HUDSlide {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::HudRight;
  static constexpr int NormalSortingOrder = 100;
  // The starter-pack tutorial; the package offer shows once it is done.
  static constexpr const char* PackageTutorial = "102";

  engine::Ref<engine::GameObject> packageObj;
  // One per rotation slot: position i stands for order i + 1.
  std::vector<engine::Ref<engine::ui::Button>> packageBtn;
  engine::Ref<engine::GameObject> shopObj;
  engine::Ref<engine::ui::Button> shopBtn;
  engine::Ref<engine::GameObject> piggyObj;
  engine::Ref<engine::ui::Button> piggyBtn;
  engine::Ref<engine::GameObject> dailyShopObj;
  engine::Ref<engine::ui::Button> dailyShopBtn;
  engine::Ref<engine::GameObject> adFreeObj;
  // The way to the achievements and daily missions; it carries no red dot.
  engine::Ref<engine::GameObject> achievementObj;
  engine::Ref<engine::ui::Button> achievementBtn;
  engine::Ref<engine::ui::Button> adFreeBtn;
  // A developer button; never shown.
  engine::Ref<engine::ui::Button> cheatBtn;
  engine::rx::CompositeDisposable dispose;

  HudRight();

  void Init();
  void UpdateADFree();
  void ShowRightIcon(bool show);
  void SetPackageBtnShow(bool show);
  void SetPiggyBtnTutorial(bool show);
  void SetAdsBtnTutorial(bool show);
  void SetShopBtnTutorial(bool show);
  engine::Transform* GetShopTrans() const;
  engine::Transform* GetPackageTrans() const;
  engine::Transform* GetPiggyTrans() const;
  engine::Transform* GetNoadsTrans() const;
  void OnChangeCurPackage(int idx);
  // The column carries no achievement badge: these show nothing.
  void CheckAchievementReddotOn() {}
  void AchievementReddotOn(bool on) { (void)on; }
  void OnClickPackage();
  void OnClickShop();
  void OnClickDailyShop();
  void OnClickPiggyBank();
  void OnClickAchievement();
  void OnClickBuySpeed();

  void CustomSortingOrder() override;
  void Awake() override;
  void OnEnable() override;
  void OnShowAfter() override;
  void OnDestroy() override;

  static void BuildTemplate(engine::GameObject& root);
  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  engine::ui::Canvas* SlideCanvas() const override { return canvas(); }

 private:
  // Which buttons the opened content allows.
  void ApplyRules();
};
