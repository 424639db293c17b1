#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Button;
}
}  // namespace engine
namespace Kestovar {
class ItemReward;
}

// The rewards of a subjugation stage cleared with a skip ticket, granted here, with the way back to
// the island map. onClosed lets the buff choice offer the next stage once the player has seen them.
class PopupGetRewardInfoVictory : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupGetRewardInfoVictory;

  std::vector<engine::Ref<Kestovar::ItemReward>> itemList;
  engine::Ref<engine::ui::Button> gotoWorldMapBtn;
  std::function<void()> onClosed;

  void Init(const std::vector<int>& type, const std::vector<int>& idx,
            const std::vector<engine::BigInteger>& value, bool reward);
  void Init(int type, int idx, const engine::BigInteger& value, bool reward);
  void Init(const std::vector<int>& type, const std::vector<int>& idx, const std::vector<int>& value,
            bool reward);
  // Clones the first view until the list holds size views.
  void CheckObject(int size);
  void OnClickWorldMap();
  void OnHideAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
