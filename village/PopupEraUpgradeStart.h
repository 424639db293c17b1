#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
struct AnimationEvent;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class EraData;
}

// The announcement of a new era: its title, emblem and benefits. Its show animation turns the village
// to the new era; its closing flies the emblem to the top bar, whose landing lets the top bar and the
// bonfire show the new era.
class PopupEraUpgradeStart : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupEraUpgradeStart;
  // The show, and the moment in it where the village changes.
  static constexpr float ShowLength = 1.0f;
  static constexpr float EraSwitchTime = 0.5f;

  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Image> eraIcon;
  std::vector<engine::Ref<engine::ui::Text>> benefitText;
  // The era the popup announces; none until it is filled.
  std::shared_ptr<Kestovar::EraData> eraData;

  virtual void Init(std::shared_ptr<Kestovar::EraData> data);
  void OnEraObjectUpgrade();
  void Hide() override;
  void OnAnimationEvent(const engine::AnimationEvent& e) override;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
