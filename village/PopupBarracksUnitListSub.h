#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}
class FlyAdsButton;
class HUDQuestComponenet;
class HUDUnitInfoSubjugation;
class InGameAllUnitBuyUI;
class ItemCardButtonUnit;

// The subjugation production panel: one unit card per barracks and the buy-all bar, selling into
// the subjugation army, with the subjugation army panel. It leaves the pager's side parts alone.
class PopupBarracksUnitListSub : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBarracksUnitListSub;

  engine::Ref<FlyAdsButton> adsFlyBtn;
  engine::Ref<HUDQuestComponenet> questBtn;
  engine::Ref<HUDUnitInfoSubjugation> info;
  std::vector<engine::Ref<ItemCardButtonUnit>> itemList;
  engine::Ref<InGameAllUnitBuyUI> createBtn;
  std::function<void()> hideEvent;

  void OnShowBefore() override;
  void Hide() override;
  void OnHideAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;

 private:
  bool hiding_ = false;
};
