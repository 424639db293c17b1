#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace anim {
class Animator;
}
namespace ui {
class RectTransform;
}
}  // namespace engine

// The fever page: the player drags the pressed dust onto the collector, and a drop there runs the
// dust's delete action. Either way the page goes HideTime seconds after the release.
class PageFever : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageFever;
  // Above the village's popups and the HUD.
  static constexpr int SortingOrder = 200;

  engine::Ref<engine::GameObject> dust;
  engine::Ref<engine::GameObject> Collector;
  engine::Ref<engine::ui::RectTransform> CollectorRect;
  engine::Ref<engine::anim::Animator> CollectorAni;
  // The pointer is over the drop zone.
  bool InDust = false;
  // The gesture has ended.
  bool disable = false;
  float timeDelta = 0;
  float HideTime = 0.3f;
  // Run by a drop on the collector, at most once per opening.
  std::function<void()> OnDelete;
  bool tutorialMode = false;

  void AddDeleteListener(std::function<void()> action) { OnDelete = std::move(action); }
  void TutorialMode(bool value);

  void OnEnable() override;
  void CustomSortingOrder() override;
  void Update() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
