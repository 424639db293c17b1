#pragma once
#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Text;
}
}  // namespace engine

// A number of skip tickets the tutorial hands out; a tutorial step opens it.
class PopupSkipReward : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupSkipReward;

  engine::Ref<engine::ui::Text> countText;

  void Init(int count);

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
