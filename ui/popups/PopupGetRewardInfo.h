#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class GameObject;
}

namespace Kestovar {

class ItemReward;

// A plain list of rewards. It can grant them itself, and once it has shown it releases the top
// bar's counters that were held back while the rewards flew.
class PopupGetRewardInfo : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupGetRewardInfo;
  // Views in the template; more are cloned from the first as needed and kept.
  static constexpr int kTemplateViews = 4;

  std::vector<engine::Ref<ItemReward>> itemList;

  void Init(int type, int idx, const engine::BigInteger& value, bool reward = true);
  void Init(const std::vector<int>& type, const std::vector<int>& idx, const std::vector<engine::BigInteger>& value,
            bool reward = true);
  void Init(const std::vector<int>& type, const std::vector<int>& idx, const std::vector<int>& value,
            bool reward = true);
  void OnShowAfter() override;

  static void BuildTemplate(engine::GameObject& root);

 private:
  void PlaceView(int i);
};

}  // namespace Kestovar
