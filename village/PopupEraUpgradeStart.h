#pragma once
#include <memory>
#include <utility>

#include "data/tables/generated/EraData.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The announcement of a new era. Its picture and texts come with the era popups; here is the popup the era
// panel opens with the era it enters.
class PopupEraUpgradeStart : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupEraUpgradeStart;

  // The era the popup announces; none until it is filled.
  std::shared_ptr<Kestovar::EraData> eraData;

  virtual void Init(std::shared_ptr<Kestovar::EraData> data) { eraData = std::move(data); }

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
