#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The gem bubble over a farmer: a free one waits for its tap, an advertisement one counts down and
// goes when its time is up. Its kind is told by its reward.
class InGameGemFarmingUI : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameGemFarmingUI;

  engine::Ref<engine::ui::Button> normalBtn;
  engine::Ref<engine::ui::Text> normalValueText;
  engine::Ref<engine::ui::Button> adsBtn;
  engine::Ref<engine::ui::Text> adsValueText;
  engine::Ref<engine::ui::Text> adsTimeText;
  std::function<void()> onHide;
  int rewardValue = 0;
  bool isFree = false;
  engine::rx::CompositeDisposable dispose;
  int farm_finding_noraml_gem_value = 0;
  int farm_finding_ad_gem_value = 0;
  int farm_finding_ad_hold_time = 0;

  void Awake() override;
  void OnDestroy() override;
  void Init(engine::Transform* target, int reward, std::function<void()> closeAction);
  void OnClickRewardBtn();
  void OnClickAdsBtn();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  // The close action once, then the bubble goes.
  void Close();
  // Bumped by every Init: an advertisement's answer for an earlier bubble is not this one's.
  std::uint32_t generation_ = 0;
};
