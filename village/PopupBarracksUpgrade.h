#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
}  // namespace engine
class FlyAdsButton;
class HUDQuestComponenet;
class HUDUnitInfoComponent;
class ItemCardButtonUpgrade;

// The unit-line upgrade panel at the foot of the screen: one upgrade card per line, the army panel,
// the flying-ad button and the main-quest widget the tutorial points at.
class PopupBarracksUpgrade : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBarracksUpgrade;

  engine::Ref<HUDUnitInfoComponent> info;
  // Card i is line i + 1.
  std::vector<engine::Ref<ItemCardButtonUpgrade>> cardList;
  engine::Ref<FlyAdsButton> adsFlyBtn;
  engine::Ref<HUDQuestComponenet> questBtn;
  std::function<void()> hideEvent;

  void Init();
  // The cards that can be pressed now (not closed, not at their last level), in card order.
  std::vector<engine::Transform*> GetUpgradeCardPos() const;
  // Their upgrade buttons.
  std::vector<engine::Transform*> GetUpgradeBtnPos() const;
  // The reward button object of the panel's quest widget, or none.
  engine::GameObject* GetQuestBtn() const;

  void OnShowBefore() override;
  void Hide() override;
  void OnHideAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  bool hiding_ = false;
};
