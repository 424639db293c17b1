#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace anim {
class Animator;
}
}  // namespace engine
class FlyAdsButton;
class HUDFarmInfoComponent;
class HUDQuestComponenet;
class ItemCardButtonFarm;

// The farm's panel over the village: the farmer card and the level card, the flying-ad button, the
// farm's figures and the quest widget. It keeps its opener's close action until its own hide has
// ended, and the pager's side buttons stay hidden while it is open.
class PopupFarmUpgrade : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupFarmUpgrade;

  // Element 0 the farmer card, element 1 the level card.
  std::vector<engine::Ref<ItemCardButtonFarm>> itemList;
  engine::Ref<FlyAdsButton> adsFlyBtn;
  engine::Ref<HUDQuestComponenet> questBtn;
  engine::Ref<HUDFarmInfoComponent> farmInfo;
  engine::Ref<engine::anim::Animator> levelUpAnim;
  std::function<void()> hideEvent;

  void Awake() override;
  void Init();
  void OnShowBefore() override;
  void OnShowAfter() override;
  void Hide() override;
  void OnHideAfter() override;

  // A hide runs from Hide until the end of OnHideAfter.
  bool Hiding() const { return hiding_; }

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  void SetPagerSideButtons(bool show) const;
  bool hiding_ = false;
};
